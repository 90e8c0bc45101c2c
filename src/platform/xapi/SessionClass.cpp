// The ERP library as a server library: its session class and the four entry points.

#include "platform/xapi/SessionClass.h"

#include "platform/com/InprocServer.h"

namespace {

using namespace vq;

// A new session, seen as a component object.
class SessionObject final : public com::Unknown {
public:
    void* QueryInterface(const QString& iid) override
    {
        if (iid.compare(QLatin1String(com::IID_IUnknown), Qt::CaseInsensitive) == 0) return static_cast<com::Unknown*>(this);
        if (iid.compare(QLatin1String(xapi::kSessionIid), Qt::CaseInsensitive) == 0) return session_.get();
        return nullptr;
    }

private:
    std::shared_ptr<xapi::Session> session_ = xapi::createSession();
};

com::InprocServer& server()
{
    static com::InprocServer s({{QString::fromLatin1(xapi::kSessionClsid), QString::fromLatin1(xapi::kSessionProgId),
                                 QStringLiteral("xapiSession"), [] { return std::make_shared<SessionObject>(); }}});
    return s;
}

}  // namespace

VQ_COM_SERVER_ENTRY_POINTS(server)
