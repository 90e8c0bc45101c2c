#pragma once
// Fixture of the tests that run one table in both entry windows: the demo ERP site, the window of
// a company signed on as the login leaves it (the 5.4 window on SAMINC, the older window on
// OLDLTD), shown and active, and the clerk's keying of a receipt in each window through keys and
// clicks. What the ERP stored is read through a session of the test's own.

#include "core/QStringPrinter.h"
#include "entryparts/EntryWindow.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <QPointer>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace vq::controls {
class FlexGrid;
}

namespace vq::test {

// The two windows, and what each one is keyed with.
struct WindowKind {
    const char* name;
    QString company;
    bool is54;
    QString customer;       // a customer with open documents
    QString amount;         // the receipt amount keyed ("500.00")
    QString otherCustomer;  // another customer of the company
};
const WindowKind& window54();
const WindowKind& windowOlder();
// The 5.4 window on AR "55A" (SAMLTD, multicurrency).
const WindowKind& window55();

class EntryWindowsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The kind's window on its company of a fresh demo site, shown and active, on the demo batch
    // "Receipts - open".
    // `user`: the clerk signed on (ADMIN unless said); `freshSite`: false keeps the site as the
    // last opening left it.
    entryparts::EntryWindow& open(const WindowKind& kind, const QString& user = QStringLiteral("ADMIN"),
                                  bool freshSite = true);
    // The window and the session gone; the site stays.
    void close();
    // After close(): the clerk signs on again to the same site, and the kind's window shows anew.
    entryparts::EntryWindow& signOnAgain(const WindowKind& kind, const QString& user = QStringLiteral("ADMIN"));
    entryparts::EntryWindow& w() { return *window_; }
    // The window is still there (the end of the program closes it).
    bool windowOpen() const { return !window_.isNull(); }

    // ---- The clerk's keying, through keys and clicks ----------------------------------------
    // New Entry clicked: a new receipt with nothing keyed.
    void startNewEntry();
    // The clerk picks the transaction type by its key (Ctrl+R, Ctrl+P, Ctrl+U, Ctrl+M).
    void chooseType(int type);
    // The customer typed over what its box holds, and the box left by Tab.
    void typeCustomer(const QString& customer);
    // The amount typed over what its box holds, and the box left by Tab.
    void typeAmount(const QString& amount);
    // The entry date typed over what its box holds, and the box left by Tab.
    void typeEntryDate(const QString& date);
    // A new receipt of the kind's customer and amount.
    void keyHeader();
    // The receipt applied to the customer's documents: the 5.4 window's Auto Apply and Go, the
    // older window's Go and a double click on the Apply cell of the first document with money
    // left. Answers the number of documents applied.
    int applyDocuments();
    // A claim of 150.00 entered in the advance credit dialog (5.4 window).
    void claimAdvanceCredit();
    // `text` typed over what grid cell (row, col) holds ("": the cell emptied), and the cell left
    // by Tab.
    void retypeCell(int row, int col, const QString& text);
    // A click on grid cell (row, col), or a double click.
    void clickCell(int row, int col);
    void doubleClickCell(int row, int col);
    // Save clicked.
    void clickSave();

    // ---- What the ERP and the window hold ---------------------------------------------------
    // The next program finder picks the row whose first column is `first` (after looking it up by
    // its search box when `search`: a row past the finder's first page).
    static void finderPicks(const QString& first, bool search = false);
    // The number of the demo batch with this description.
    QString demoBatch(const QString& description) const;
    // The entries stored in `batch`, as "entry|customer|amount".
    QStringList storedEntries(const QString& batch) const;
    // The fields of the stored entry `entry` of `batch` ("" for each when it is not stored).
    QStringList storedEntry(const QString& batch, const QString& entry, const QStringList& fields) const;
    // The stored applications of an entry, as "document|payment|discount".
    QStringList storedApplications(const QString& batch, const QString& entry) const;
    // The boxes shown so far, as "title" each, and forgets them.
    static QStringList takeBoxTitles();
    static std::string shownBoxes();
    controls::FlexGrid& grid() { return *w().docs().msfgVQ; }

    std::optional<xapi::demo::DemoSite> site;
    const WindowKind* kind = nullptr;

private:
    QPointer<entryparts::EntryWindow> window_;
    std::unique_ptr<QWidget> bystander_;
};

}  // namespace vq::test
