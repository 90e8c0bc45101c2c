#pragma once
// Fixture of the receipt printing tests: the demo ERP site, the program's session signed on to a
// demo company with the globals the entry window sets (user, AR version, payment codes), receipts
// posted through the ERP views with the program's own posting sequences, a recorded printer
// list, and what a print leaves behind: the table bound to the report, the printer's jobs, the
// text of a PDF file.

#include "ReceiptFixture.h"

#include "core/Globals.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/report/Printers.h"
#include "platform/report/Report.h"
#include "printing/Printing.h"
#include "printing/frmPreview.h"
#include "support/DelegatingSession.h"
#include "support/FakePrinters.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QProcess>

namespace vq::test {

using xapi::support::Keyed;

enum class Kind { Receipt, Prepayment, UnappliedCash, Misc };

// A session that opens the views of the real one and notes the ID of every view opened.
class RecordingSession final : public DelegatingSession {
public:
    using DelegatingSession::DelegatingSession;
    std::shared_ptr<xapi::View> openView(const QString& viewId, const QString& module) override
    {
        opened << viewId;
        return DelegatingSession::openView(viewId, module);
    }

    QStringList opened;
};

class PrintingTest : public xapi::support::ReceiptTest {
protected:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        core::resetGlobals();
        printers.printers = {office};
        printers.defaultName = office.deviceName;
        report::setPrinterProvider(&printers);
    }
    void TearDown() override
    {
        closePreviews();
        report::setPrinterProvider(nullptr);
        core::resetGlobals();
        ReceiptTest::TearDown();
    }

    // Signs on to a demo company as the login and the entry window do, the session recording
    // the views it opens.
    void signOn(const QString& company)
    {
        open(company);
        recorder = std::make_shared<RecordingSession>(session);
        core::vqSession = recorder;
        core::g_strUserID = QStringLiteral("ADMIN");
        for (const xapi::Application& a : session->applications())
            if (a.programId == QLatin1String("AR")) core::g_strARVersion = a.version;
        auto codes = session->openView(QStringLiteral("AR0012"), QStringLiteral("AR"));
        codes->browse(QString(), true);
        while (codes->fetch())
            core::g_arrPaymentCodes.push_back({codes->get("PAYMCODE").toString(),
                                               codes->get("TEXTDESC").toString().trimmed(),
                                               std::int16_t(codes->get("PAYMTYPE").toInt())});
    }
    bool window54() const { return core::g_strARVersion == "54A" || core::g_strARVersion == "55A"; }

    // ---- posting ----------------------------------------------------------------------------------

    // A receipt of `customer` paying its first `documents` open documents in full.
    Keyed postReceipt(const QString& customer, int documents)
    {
        Keyed k = keyed(customer, "0");
        const QStringList open = this->documents(k);
        for (int row = 1; row <= documents && row <= open.size(); ++row) {
            const QString balance = xapi::support::cell(open[row - 1], 3);
            k.applyRows.push_back(row);
            k.applyAmounts << balance;
            k.amount += xapi::support::dec(balance);
        }
        k.receiptNumber = QStringLiteral("CHK-%1").arg(k.entry);
        k.paymentCode = "CHECK";
        xapi::support::Steps steps;
        if (core::g_strARVersion == "55A")
            xapi::support::postReceipts55(*session, k, steps);
        else
            EXPECT_TRUE(window54() ? postReceipts54(*session, k, steps) : postReceipts(*session, k, steps));
        return k;
    }
    Keyed postPrepayment(const QString& customer, const char* amount, const QString& applyTo)
    {
        Keyed k = keyed(customer, amount);
        k.applyTo = applyTo;
        k.receiptNumber = QStringLiteral("PP-%1").arg(k.entry);
        k.paymentCode = "CASH";
        xapi::support::Steps steps;
        EXPECT_TRUE(window54() ? postPrePay54(*session, k, steps) : postPrePay(*session, k, steps));
        return k;
    }
    Keyed postUnappliedCash(const QString& customer, const char* amount)
    {
        Keyed k = keyed(customer, amount);
        k.receiptNumber = QStringLiteral("UC-%1").arg(k.entry);
        k.description = "On account";
        k.paymentCode = "CASH";
        xapi::support::Steps steps;
        EXPECT_TRUE(window54() ? postUnappliedCash54(*session, k, steps) : xapi::support::postUnappliedCash(*session, k, steps));
        return k;
    }
    // A miscellaneous receipt of two lines (service 200.00, freight 100.00) with tax group `taxGroup`.
    Keyed postMisc(const QString& payer, const QString& taxGroup)
    {
        Keyed k = keyed(QString(), "300.00");
        k.payer = payer;
        k.receiptNumber = QStringLiteral("MR-%1").arg(k.entry);
        k.paymentCode = "CASH";
        k.taxGroup = taxGroup;
        k.totalTax = "0";
        if (window54())
            k.grid = {{"1", "SERV", "Service call", "4200", "", "200.00", ""}, {"2", "", "Freight", "4000200", "", "100.00", ""}};
        else
            k.grid = {{"SERV", "4200", "200.00", "", "Service call"}, {"", "4000200", "100.00", "", "Freight"}};
        xapi::support::Steps steps;
        EXPECT_TRUE(window54() ? postMiscReceipts54(*session, k, steps) : postMiscReceipts(*session, k, steps));
        return k;
    }

    // ---- printing ---------------------------------------------------------------------------------

    static void print(Kind kind, const Keyed& k, bool preview = false, bool withDescriptions = true)
    {
        const int batch = k.batch.toInt();
        const int entry = k.entry.toInt();
        const QString slot = QStringLiteral("1");
        switch (kind) {
        case Kind::Receipt: printing::Print_Receipt(batch, entry, slot, preview, withDescriptions); break;
        case Kind::Prepayment: printing::Print_Prepayment(batch, entry, slot, preview, withDescriptions); break;
        case Kind::UnappliedCash: printing::Print_UnappliedCash(batch, entry, slot, preview); break;
        case Kind::Misc: printing::Print_Misc(batch, entry, slot, preview); break;
        }
    }

    // The table bound to the last report: "Column=value" per column of a row (money with two
    // decimals), or one column over every row.
    static const report::TableData& boundTable()
    {
        static const report::TableData none;
        auto rpt = printing::lastReport();
        return rpt && rpt->isBound() ? rpt->boundData() : none;
    }
    static QString cellText(const report::CellValue& v)
    {
        if (const auto* t = std::get_if<QString>(&v)) return *t;
        if (const auto* d = std::get_if<Decimal>(&v)) return d->toFixed(2);
        return QStringLiteral("<unset>");
    }
    static QStringList rowCells(int row)
    {
        const report::TableData& t = boundTable();
        QStringList cells;
        for (int c = 0; c < t.columns.size(); ++c)
            cells << t.columns[c].name + (t.columns[c].kind == report::ColumnKind::Money ? "=$" : "=") +
                         (row < t.rows.size() ? cellText(t.rows[row][c]) : QString());
        return cells;
    }
    static QStringList column(const QString& name)
    {
        const report::TableData& t = boundTable();
        const int c = t.columnIndex(name);
        QStringList values;
        for (const auto& r : t.rows) values << (c < 0 ? QStringLiteral("<no column>") : cellText(r[c]));
        return values;
    }

    // Boxes shown since the last call, as their titles.
    static QStringList takeBoxTitles()
    {
        QStringList titles;
        for (const auto& b : messageBoxes().shown) titles << b.title;
        messageBoxes().clear();
        return titles;
    }

    static void storeSetting(const QString& section, const QString& name, const QString& text)
    {
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(section), name, text);
    }
    // Receipts go to the PDF printer, as the printer dialog stores it.
    static void printToPdfPrinter()
    {
        const report::PrinterInfo pdf = report::pdfPrinter();
        storeSetting("Printer", "Default", "False");
        storeSetting("Printer", "Driver", pdf.driverName);
        storeSetting("Printer", "Name", pdf.deviceName);
        storeSetting("Printer", "Port", pdf.port);
    }
    // The text of a PDF file as laid out on the page, or with `inDrawingOrder` in the order it was
    // drawn (a wrapped field's lines together, not interleaved with what stands beside them).
    static QString pdfText(const QString& path, bool inDrawingOrder = false)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {inDrawingOrder ? QStringLiteral("-raw") : QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The preview windows open now, oldest first; closing deletes them.
    static QList<printing::frmPreview*> previews()
    {
        QList<printing::frmPreview*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<printing::frmPreview*>(w); p && p->isVisible()) found << p;
        return found;
    }
    static void closePreviews()
    {
        for (printing::frmPreview* p : previews()) delete p;
    }

    // The customer record as stored.
    std::shared_ptr<xapi::View> customerRecord(const QString& customer)
    {
        auto c = session->openView(QStringLiteral("AR0024"), QStringLiteral("AR"));
        c->put(QStringLiteral("IDCUST"), customer);
        EXPECT_TRUE(c->read());
        return c;
    }

    const report::PrinterInfo office{QStringLiteral("Office"), QStringLiteral("HP LaserJet"), QStringLiteral("CUPS:Office")};
    report::FakePrinters printers;
    std::shared_ptr<RecordingSession> recorder;
};

}  // namespace vq::test
