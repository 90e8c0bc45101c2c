#include "dialogs/frmCustInfo.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/utilities/TextUtilities.h"
#include "core/utilities/WindowUtilities.h"
#include "core/SharedTypes.h"
#include "dialogs/DialogHost.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <cstdlib>

namespace vq::dialogs {

using namespace vq::controls;
using namespace vq::core;

namespace {

// The text through a numeric pattern: a number fills the "#" places from the right (digits beyond
// the places go in front, a leading zero is lost); text that is not a number comes back as it is.
QString formatNumeric(const QString& text, const QString& pattern)
{
    const auto value = Decimal::parse(text);
    if (!value) return text;
    const std::int64_t whole = value->toInt64(Rounding::HalfAwayFromZero);
    const QString digits = whole == 0 ? QString() : QString::number(std::llabs(whole));
    const int firstPlace = int(pattern.indexOf(QLatin1Char('#')));
    QString out;
    int d = int(digits.size()) - 1;
    for (int i = int(pattern.size()) - 1; i >= 0; --i) {
        if (pattern.at(i) != QLatin1Char('#')) {
            out.prepend(pattern.at(i));
            continue;
        }
        if (d >= 0) out.prepend(digits.at(d--));
        if (i == firstPlace)
            while (d >= 0) out.prepend(digits.at(d--));
    }
    if (whole < 0) out.prepend(QLatin1Char('-'));
    return out;
}

const QString kLocal = QStringLiteral("###-####");
const QString kLong = QStringLiteral("(###) ###-####");

}  // namespace

frmCustInfo::frmCustInfo(CustomerDetailsHost& host) : ModalDialog(&host.window()), host_(host)
{
    setObjectName(QStringLiteral("frmCustInfo"));
    setWindowTitle(QStringLiteral("Vequant - Customer Details"));
    // Taller than designed (3390) by the room its Close button takes below the list.
    setFixedTwipsSize(4830, 3720);
    txtInfo = placed(new QLineEdit(this), "txtInfo", 120, 120, 4575, 2655);
    txtInfo->setFocusPolicy(Qt::NoFocus);  // it lies behind the list: the focus never goes where it cannot be seen
    lvwCust = placed(new QTreeWidget(this), "lvwCust", 120, 120, 4575, 2655);
    lvwCust->setColumnCount(2);
    lvwCust->setHeaderHidden(true);
    lvwCust->setRootIsDecorated(false);
    lvwCust->setColumnWidth(0, twips::toPixelsX(1500));
    // Below the list at its right edge, whole in the window; Escape presses it too.
    twbClose = placed(new ArrowButton(QStringLiteral("&Close"), this), "twbClose", 3720, 2880, 975, 375);
    connect(twbClose, &ArrowButton::Click, this, &QWidget::close);
}

void frmCustInfo::reject() { twbClose->click(); }

void frmCustInfo::Form_Load()
{
    ui::Hourglass wait;
    try {
        // Just below the opener's Details button, counted from the opener's outer corner.
        const QRect frame = host_.window().frameGeometry();
        const int top = twips::fromPixelsY(frame.top()) + topTwips(host_.twbDetails()) + 610;
        const int left = twips::fromPixelsX(frame.left()) + leftTwips(host_.twbDetails()) + 350;
        move(twips::toPixelsX(left), twips::toPixelsY(top));
        lvwCust->raise();
        Load_CustomerInfo();
        Set_ButtonStyle(*this);
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmCustInfo.Form_Load"));
    }
}

void frmCustInfo::Load_CustomerInfo()
{
    lvwCust->clear();
    const bool blank = m_bolBlankCustNum;
    m_bolBlankCustNum = false;
    auto value = [blank](const QString& text) { return blank ? QString() : text; };
    auto phone = [blank](QString& number) { return blank ? QString() : Format_PhoneNumber(number); };
    const std::pair<const char*, QString> rows[] = {
        {"Customer Number:", value(host_.customer().strCustID)},
        {"Customer Name:", value(host_.customer().strCustName)},
        {"Address 1:", value(host_.customer().strCustAddress1)},
        {"Address 2:", value(host_.customer().strCustAddress2)},
        {"City:", value(host_.customer().strCustCity)},
        {"Prov./State:", value(host_.customer().strCustState)},
        {"Postal/Zip Code:", value(host_.customer().strCustPostal)},
        {"Country:", value(host_.customer().strCustCountry)},
        {"Phone Number:", phone(host_.customer().strCustPhone)},
        {"Fax Number:", phone(host_.customer().strCustFax)},
        {"Contact:", value(host_.customer().strCustContact)},
        {"Email:", value(host_.customer().strCustEmail)},
    };
    for (const auto& [caption, text] : rows)
        lvwCust->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromLatin1(caption), text}));
    // The captions' column is as wide as its longest caption at the window's font.
    lvwCust->resizeColumnToContents(0);
}

QString frmCustInfo::Format_PhoneNumber(QString& phone)
{
    phone = Remove_Dashes(phone);
    const auto n = phone.size();
    if (n == 7) return formatNumeric(phone, kLocal);
    if (n == 8 || n == 9) return formatNumeric(phone.left(7), kLocal) + QStringLiteral("  ") + phone.mid(7);
    if (n == 10) return formatNumeric(phone, kLong);
    if (n > 10) return formatNumeric(phone.left(10), kLong) + QStringLiteral("  ") + vb::Trim(phone.mid(10));
    return phone;
}

}  // namespace vq::dialogs
