#pragma once
// The lookup library's class APFinder: eleven preset look-ups, each over one ERP view, that
// return up to three values of the row the user chose in Result1 to Result3.

#include "finder/APFinderInterface.h"
#include "platform/com/Com.h"

#include <optional>
#include <vector>

namespace vq::finder {

class APFinder final : public com::Unknown, public APFinderInterface {
public:
    void* QueryInterface(const QString& iid) override;

    QString Result1() const override { return result_[0]; }
    void setResult1(const QString& value) override { result_[0] = value; }
    QString Result2() const override { return result_[1]; }
    void setResult2(const QString& value) override { result_[1] = value; }
    QString Result3() const override { return result_[2]; }
    void setResult3(const QString& value) override { result_[2] = value; }

    void FindAP_Employee(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString& pSeed) override;
    void FindAP_GLSegmentCode(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString& pSeg) override;
    void FindAP_EarningDeduction(const Session& pSess, const QString& pRegistry, bool pWinXP,
                                 const QString& pSeed) override;
    void FindAP_BankDeposits(const Session& pSess, const QString& pRegistry, bool pWinXP) override;
    void FindAP_OrderByInfo(const Session& pSess, const QString& pRegistry, bool pWinXP, std::int16_t pIndex,
                            const QString& pCustID) override;
    void FindAP_TaxClass(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString& pAuthority,
                         bool pDocTax) override;
    void FindAP_TaxGroups(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString& pCustID,
                          bool pDocTax) override;
    void FindAP_Documents(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString& pCustID,
                          std::int16_t pIndex) override;
    void FindAP_DocNum(const Session& pSess, const QString& pRegistry, bool pWinXP, const QString& pCustID) override;
    void FindAP_Accounts(const Session& pSess, const QString& pRegistry, bool pWinXP) override;
    void FindAP_DistributionCodes(const Session& pSess, const QString& pRegistry, bool pWinXP) override;

    // What one look-up asks of the finder.
    struct Column {
        const char* field;
        int width;
        bool right = false;
    };
    struct LookUp {
        LookUp(QString errorLabel, const char* view, const char* moduleId)
            : label(std::move(errorLabel)), viewId(view), module(moduleId)
        {
        }
        QString label;  // the error label
        const char* viewId;
        const char* module;
        std::int16_t order = 0;
        QString suffix;      // caption suffix
        bool title = true;   // the library's title before the company name
        QString filter;      // FinderPrepare
        std::vector<Column> columns;
        int results = 2;     // Result1 .. ResultN are copied
        std::optional<QString> resultField3;
        QString seedPrepare;  // FinderSeedPrepare
        std::int16_t finderDefault = 0;
        QString seed;         // FinderSeed
        bool closeView = false;
        bool show = true;
    };

private:
    // Refuses, in a box, a look-up started while another is open or without a settings name;
    // else shows the finder.
    void run(const LookUp& lookUp, const Session& pSess, const QString& pRegistry, bool pWinXP);
    static QString refusal(const QString& pRegistry);

    QString result_[3];
};

}  // namespace vq::finder
