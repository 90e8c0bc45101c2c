#pragma once
// The ERP's session as a component object: the class "ACCPAC.xapisession", served by the ERP's
// own library, so programs create it by its identity:
//
//   auto session = vq::com::CreateObjectAs<vq::xapi::Session>(QStringLiteral("ACCPAC.xapisession"));

#include "platform/com/Com.h"
#include "platform/xapi/Session.h"

namespace vq::xapi {

inline constexpr const char* kSessionProgId = "ACCPAC.xapisession";
inline constexpr const char* kSessionClsid = "{3B7C2E19-5D4A-4F8B-9C61-2A0E8F4D7B35}";
inline constexpr const char* kSessionIid = "{8E5A1C47-2B9D-4E3F-A6C0-71D4B9E2F853}";

}  // namespace vq::xapi

template <>
struct vq::com::InterfaceId<vq::xapi::Session> {
    static QString value() { return QString::fromLatin1(vq::xapi::kSessionIid); }
};
