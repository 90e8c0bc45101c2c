/*
 * Defines the company-wide globals with their start values. resetGlobals assigns each of them back
 * to the value it is initialised with here, so changing a start value means changing it in both
 * places.
 */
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

std::vector<PayCodeRecord> g_arrPaymentCodes;
std::vector<FiscalYearRecord> g_arrFiscalYears;

bool isAR54Version(const QString& arVersion)
{
    // An exact match with no trimming: "54A " or "54a" gives false, so callers pass the trimmed
    // text.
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

    g_arrPaymentCodes.clear();
    g_arrFiscalYears.clear();
}

}  // namespace vq::core
