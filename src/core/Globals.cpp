#include "core/Globals.h"

namespace vq::core {

std::shared_ptr<xapi::Session> vqSession;
QString g_strUserID;
QString g_strARVersion;
bool g_bolWinXP = false;
std::int32_t g_lngReceiptStyle = 0;
std::shared_ptr<shell::StartedProcess> g_objHelpViewer;
std::shared_ptr<shell::StartedProcess> g_objCalculator;
std::shared_ptr<finder::ProgramFinder> g_objFinder;

QString g_strBatchNum;
std::int32_t g_intBatchIndex = 0;
QString g_strBankCode;
QString g_strEntryNum;
QString g_strEntryIndex;
std::vector<bool> g_bolNewEntry;
bool g_bolReceiptDirty = false;
Decimal g_dblReceiptAmount;

QString g_strCustID;
QString g_strCustName;
QString g_strCustGroup;
QString g_strCustAddress1;
QString g_strCustAddress2;
QString g_strCustCity;
QString g_strCustState;
QString g_strCustPostal;
QString g_strCustCountry;
QString g_strCustPhone;
QString g_strCustFax;
QString g_strCustContact;
QString g_strCustEmail;
QString g_strCustCurrency;
Decimal g_dblCustBalance;
Decimal g_sngExchangeRate;
QString g_strCustTaxClass1;
QString g_strCustTaxClass2;
QString g_strCustTaxClass3;
QString g_strCustTaxClass4;
QString g_strCustTaxClass5;

std::vector<PayCodeRecord> g_arrPaymentCodes;
std::vector<FiscalYearRecord> g_arrFiscalYears;

std::int16_t g_intApplyCount = 0;
std::vector<std::int16_t> g_arrApplyKeys;
std::vector<QString> g_arrApplyOldText;
std::vector<ApplyAmountRecord> g_arrApplyAmounts;
std::int16_t g_intDistCount = 0;
std::vector<MiscLineRecord> g_arrMiscLines;
std::vector<AdvanceCreditRecord> g_arrAdvanceCredits;

TaxAuthorityArray g_arrTaxAuthorities;
std::int16_t g_intTaxAuthCount = 0;
Decimal g_dblTaxBase;
bool g_bolDistributeTaxes = false;

bool isAR54Version(const QString& arVersion)
{
    return arVersion == QLatin1String("54A") || arVersion == QLatin1String("55A");
}

void resetGlobals()
{
    vqSession.reset();
    g_strUserID.clear();
    g_strARVersion.clear();
    g_bolWinXP = false;
    g_lngReceiptStyle = 0;
    g_objHelpViewer.reset();
    g_objCalculator.reset();
    g_objFinder.reset();

    g_strBatchNum.clear();
    g_intBatchIndex = 0;
    g_strBankCode.clear();
    g_strEntryNum.clear();
    g_strEntryIndex.clear();
    g_bolNewEntry.clear();
    g_bolReceiptDirty = false;
    g_dblReceiptAmount = Decimal();

    for (QString* text : {&g_strCustID, &g_strCustName, &g_strCustGroup, &g_strCustAddress1,
                          &g_strCustAddress2, &g_strCustCity, &g_strCustState, &g_strCustPostal,
                          &g_strCustCountry, &g_strCustPhone, &g_strCustFax, &g_strCustContact,
                          &g_strCustEmail, &g_strCustCurrency, &g_strCustTaxClass1, &g_strCustTaxClass2,
                          &g_strCustTaxClass3, &g_strCustTaxClass4, &g_strCustTaxClass5})
        text->clear();
    g_dblCustBalance = Decimal();
    g_sngExchangeRate = Decimal();

    g_arrPaymentCodes.clear();
    g_arrFiscalYears.clear();

    g_intApplyCount = 0;
    g_arrApplyKeys.clear();
    g_arrApplyOldText.clear();
    g_arrApplyAmounts.clear();
    g_intDistCount = 0;
    g_arrMiscLines.clear();
    g_arrAdvanceCredits.clear();

    g_arrTaxAuthorities = TaxAuthorityArray();
    g_intTaxAuthCount = 0;
    g_dblTaxBase = Decimal();
    g_bolDistributeTaxes = false;
}

}  // namespace vq::core
