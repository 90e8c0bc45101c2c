#pragma once
// The lookup library's class APFinder as its users see it: the class and interface identifiers
// and the interface _APFinder, in the order of its function table. The program creates the class
// by its identifier (vq::com::CreateObjectAs<vq::finder::APFinderInterface>(kClsidAPFinder)),
// calls one look-up, reads the results and drops the object. Every look-up shows its modal
// dialog, reports its own errors and returns normally; a cancelled or failed look-up leaves the
// results as they were. No argument is ever written back.

#include "platform/com/Com.h"
#include "platform/xapi/Session.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace vq::finder {

inline constexpr const char* kClsidAPFinder = "{ED2BDD0C-A15B-4E83-9215-60D6646D4E6E}";
inline constexpr const char* kProgIdAPFinder = "VQ_APFinder.APFinder";
inline constexpr const char* kLibIdVQ_APFinder = "{FE43F966-8BC4-42B8-8EB7-9BE8F7D6E726}";

// The interface _APFinder.
class APFinderInterface {
public:
    static constexpr const char* IID = "{59D6B89E-16ED-4421-81FA-BA1195C9D6E9}";
    using Session = std::shared_ptr<xapi::Session>;

    virtual ~APFinderInterface() = default;

    virtual QString Result1() const = 0;
    virtual void setResult1(const QString& value) = 0;
    virtual QString Result2() const = 0;
    virtual void setResult2(const QString& value) = 0;
    virtual QString Result3() const = 0;
    virtual void setResult3(const QString& value) = 0;

    virtual void FindAP_Employee(const Session& pSess, const QString& pRegistry, bool pWinXP,
                                 const QString& pSeed = QString()) = 0;
    virtual void FindAP_GLSegmentCode(const Session& pSess, const QString& pRegistry, bool pWinXP,
                                      const QString& pSeg) = 0;
    virtual void FindAP_EarningDeduction(const Session& pSess, const QString& pRegistry, bool pWinXP,
                                         const QString& pSeed = QString()) = 0;
    virtual void FindAP_BankDeposits(const Session& pSess, const QString& pRegistry, bool pWinXP) = 0;
    virtual void FindAP_OrderByInfo(const Session& pSess, const QString& pRegistry, bool pWinXP,
                                    std::int16_t pIndex, const QString& pCustID) = 0;
    virtual void FindAP_TaxClass(const Session& pSess, const QString& pRegistry, bool pWinXP,
                                 const QString& pAuthority, bool pDocTax = true) = 0;
    virtual void FindAP_TaxGroups(const Session& pSess, const QString& pRegistry, bool pWinXP,
                                  const QString& pCustID, bool pDocTax = false) = 0;
    virtual void FindAP_Documents(const Session& pSess, const QString& pRegistry, bool pWinXP,
                                  const QString& pCustID, std::int16_t pIndex) = 0;
    virtual void FindAP_DocNum(const Session& pSess, const QString& pRegistry, bool pWinXP,
                               const QString& pCustID) = 0;
    virtual void FindAP_Accounts(const Session& pSess, const QString& pRegistry, bool pWinXP) = 0;
    virtual void FindAP_DistributionCodes(const Session& pSess, const QString& pRegistry, bool pWinXP) = 0;
};

}  // namespace vq::finder
