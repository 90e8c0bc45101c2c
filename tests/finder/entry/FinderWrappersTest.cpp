// The entry windows' finders over the demo companies: what each lists, what a pick changes, what
// a close without a pick changes, and where their errors go.

#include "core/DemoCompanyTest.h"
#include "finder/entry/EntryWindowTarget.h"
#include "finder/entry/FinderWrappers.h"
#include "core/settings/RegistryHelpers.h"
#include "core/shutdown/CloseProgram.h"
#include "finder/program/ProgramFinder.h"
#include "finder/program/ProgramFinderDialog.h"
#include "platform/ui/Modal.h"

#include <QLineEdit>
#include <QTest>

namespace vq::core {
namespace {

using finder::ProgramFinderDialog;

// An entry window as the finders see it: its company slot.
class FakeEntryWindow : public EntryWindowTarget {
public:
    FakeEntryWindow(EntryWindowKind kind, QString slot = QStringLiteral("1")) : EntryWindowTarget(kind), slot_(std::move(slot))
    {
    }
    QString companySlot() const override { return slot_; }

private:
    QString slot_;
};

class FinderWrappers : public vq::test::DemoCompanyTest {
protected:
    // The next finder runs `script` inside its dialog, which it shows while g_objFinder holds it.
    void inDialog(std::function<void(ProgramFinderDialog&)> script)
    {
        ui::queueModalScript([script](QWidget& w) {
            auto& d = static_cast<ProgramFinderDialog&>(w);
            EXPECT_TRUE(g_objFinder && &g_objFinder->myFinderForm() == &d);
            script(d);
        });
    }
    // The next finder picks the row whose first column is `first`.
    void picking(const QString& first)
    {
        inDialog([first](ProgramFinderDialog& d) { pick(d, first); });
    }
    // The next finder is closed without a pick.
    void cancelling()
    {
        inDialog([](ProgramFinderDialog& d) { QTest::mouseClick(d.twbCancel, Qt::LeftButton); });
    }
    // Picks the row whose first column is `first`; one not on the page is searched for first.
    static void pick(ProgramFinderDialog& d, const QString& first)
    {
        auto rowOf = [&] {
            for (int r = 1; r < d.grid().Rows(); ++r)
                if (d.grid().TextMatrix(r, 0) == first) return r;
            return 0;
        };
        if (!rowOf()) {
            d.txtSearch->setText(first);
            d.search();
        }
        if (const int row = rowOf()) {
            d.grid().clickCell(row, 0);
            QTest::mouseClick(d.twbSelect, Qt::LeftButton);
            return;
        }
        ADD_FAILURE() << "no row " << first.toStdString();
        d.cancel();
    }
    static QStringList column(ProgramFinderDialog& d, int col)
    {
        QStringList out;
        for (int r = 1; r < d.grid().Rows(); ++r)
            if (!d.grid().TextMatrix(r, 0).isEmpty()) out << d.grid().TextMatrix(r, col);
        return out;
    }
    QString companyName() const { return vqSession->company().name; }
};

TEST_F(FinderWrappers, ACustomerPickIsAnsweredAsTheCustomerAndNoPickAsNone)
{
    picking(QStringLiteral("1110"));
    const std::optional<CustomerRecord> picked = FindAP_Customer(QString(), 0, QStringLiteral("CAD"));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->strCustID, QStringLiteral("1110"));
    EXPECT_EQ(picked->strCustName, QStringLiteral("Mr. Ed's Hardware"));
    EXPECT_FALSE(g_objFinder);
    ASSERT_EQ(ui::modalLog().size(), 1);
    EXPECT_EQ(ui::modalLog().front(), QStringLiteral("Vequant: ") + companyName() + QStringLiteral(" - Sage Accpac Customers"));

    cancelling();
    EXPECT_FALSE(FindAP_Customer(QStringLiteral("1110"), 1, QStringLiteral("CAD")));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FinderWrappers, CustomerSeedModes)
{
    struct Case {
        std::int16_t mode;
        const char* seed;
        QStringList firstRows;  // column 0 of the first rows shown
        int searchField;        // in cboFindDesc
        int condition;
        const char* searchText;
    };
    const Case cases[] = {
        {1, "112", {"1120", "1125"}, 0, 0, "112"},
        {2, "smith", {"1120", "1125"}, 3, 1, "smith"},
        {0, "112", {"1100", "1105", "1110"}, 0, 0, ""},
        {5, "112", {"1100", "1105", "1110"}, 0, 0, ""},
        // The seed is one value: its quotes cannot widen the list.
        {1, "1\" OR IDCUST >= \"0", {}, 0, 0, "1\" OR IDCUST >= \"0"},
    };
    signOn(QStringLiteral("SAMINC"));
    for (const Case& c : cases) {
        inDialog([&](ProgramFinderDialog& d) {
            const QStringList shown = column(d, 0);
            EXPECT_EQ(shown.mid(0, int(c.firstRows.size())), c.firstRows) << c.mode << " " << c.seed;
            if (c.mode == 1 || c.mode == 2) {
                EXPECT_EQ(shown.size(), c.firstRows.size()) << c.seed;
            }
            EXPECT_EQ(d.cboFindDesc->currentIndex(), c.searchField) << c.mode;
            EXPECT_EQ(d.cboFindby->currentText(), c.searchField == 3 ? QStringLiteral("NAMECUST") : QStringLiteral("IDCUST"));
            EXPECT_EQ(d.cboCondition->currentIndex(), c.condition) << c.mode;
            EXPECT_EQ(d.txtSearch->text(), QString::fromLatin1(c.searchText)) << c.mode;
            // Every search stays within the seed's list.
            d.txtSearch->clear();
            d.search();
            EXPECT_EQ(column(d, 0).mid(0, int(c.firstRows.size())), c.firstRows) << c.mode << " " << c.seed;
            d.cancel();
        });
        FindAP_Customer(QString::fromLatin1(c.seed), c.mode, QStringLiteral("USD"));
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FinderWrappers, MulticurrencyCompaniesShowCurrencyColumns)
{
    struct Case {
        const char* company;
        bool bank;
        int columns;
    };
    const Case cases[] = {{"SAMLTD", false, 8}, {"SAMINC", false, 7}, {"SAMLTD", true, 6}, {"SAMINC", true, 4}};
    QLineEdit box;
    for (const Case& c : cases) {
        signOn(QString::fromLatin1(c.company));
        inDialog([&](ProgramFinderDialog& d) {
            EXPECT_EQ(d.grid().Cols(), c.columns) << c.company << (c.bank ? " banks" : " customers");
            d.cancel();
        });
        if (c.bank) FindAP_BankCode(box);
        else FindAP_Customer(QString(), 0, QString());
    }
}

// The pick is answered whichever entry window the AR version opens, and whether one is open or
// not: the window's line takes it as it takes a typed code or account.
TEST_F(FinderWrappers, AccountsAndDistributionCodesAnswerThePick)
{
    struct Case {
        const char* version;
        bool account;
        const char* pick;  // nullptr: closed without a pick
        bool windowOpen;
    };
    const Case cases[] = {
        {"55A", true, "4000-200", true}, {"53A", true, "4000-200", true}, {"54A", false, "MISC", true},
        {"", false, "MISC", true},       {"55A", false, "MISC", false},    {"53A", true, nullptr, true},
        {"54A", false, nullptr, false},
    };
    for (const Case& c : cases) {
        std::optional<FakeEntryWindow> window;
        if (c.windowOpen) window.emplace(entryWindowKindFor(QString::fromLatin1(c.version)));
        g_strARVersion = QString::fromLatin1(c.version);
        if (c.pick) picking(QString::fromLatin1(c.pick));
        else cancelling();
        const std::optional<QString> picked = c.account ? FindAP_GLAccount() : FindAP_DistCode();
        EXPECT_EQ(picked, c.pick ? std::optional<QString>(QString::fromLatin1(c.pick)) : std::nullopt)
            << c.version << " " << (c.pick ? c.pick : "no pick");
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FinderWrappers, BanksAndTheCurrenciesOfABank)
{
    QLineEdit box;
    box.setText(QStringLiteral("kept"));
    cancelling();
    FindAP_BankCode(box);
    EXPECT_EQ(box.text(), QStringLiteral("kept"));

    picking(QStringLiteral("USD"));
    FindAP_BankCode(box);
    EXPECT_EQ(box.text(), QStringLiteral("USD"));

    struct Case {
        const char* bank;
        QStringList currencies;
    };
    const Case cases[] = {
        {" CHQ ", {"CAD", "EUR", "GBP", "USD"}},
        {"USD", {"USD"}},
        {"", {}},  // no bank: no currencies, and no error
        {"CHQ\" OR BANK >= \"", {}},
    };
    for (const Case& c : cases) {
        inDialog([&](ProgramFinderDialog& d) {
            EXPECT_EQ(column(d, 0), c.currencies) << c.bank;
            if (!c.currencies.isEmpty()) pick(d, c.currencies.back());
            else d.cancel();
        });
        box.setText(QStringLiteral("kept"));
        FindAP_BankCurrencyCode(box, QString::fromLatin1(c.bank));
        EXPECT_EQ(box.text(), c.currencies.isEmpty() ? QStringLiteral("kept") : c.currencies.back()) << c.bank;
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FinderWrappers, BatchesByTheCompanysChoiceThenTheEntriesOfThePickedBatch)
{
    // Batch 1 is posted, 2 ready to post, 3 and 4 open.
    struct Case {
        const char* slot;
        const char* open;  // "Open" of the slot's BatchInfo; nullptr: not written
        QStringList listed;
        const char* pick;  // nullptr: closed without a pick
        QStringList entries;
    };
    const Case cases[] = {
        {"1", nullptr, {"3", "4"}, "3", {"1", "2", "3", "4", "5"}},
        {" 2", "False", {"1", "2", "3", "4"}, "2", {"1", "2"}},
        {"3", "True", {"3", "4"}, nullptr, {"1", "2"}},
    };
    QLineEdit entry;
    QString shownBatch;  // the batch the entry window shows: the last one picked
    for (const Case& c : cases) {
        const QString slot = QString::fromLatin1(c.slot);
        if (c.open)
            Save_RegValue(HKEY_LOCAL_MACHINE, batchInfoSection(slot.trimmed().toInt()), QStringLiteral("Open"),
                          QString::fromLatin1(c.open));
        inDialog([&](ProgramFinderDialog& d) {
            EXPECT_EQ(column(d, 0), c.listed) << c.slot;
            EXPECT_EQ(g_objFinder->FinderDB, slot);
            if (c.pick) pick(d, QString::fromLatin1(c.pick));
            else d.cancel();
        });
        const std::optional<QString> picked = FindAP_Batches(slot);
        EXPECT_EQ(picked, c.pick ? std::optional<QString>(QString::fromLatin1(c.pick)) : std::nullopt) << c.slot;
        const QString batch = picked.value_or(shownBatch);
        if (picked) shownBatch = *picked;

        // The entries of the batch shown, positioned by the slot of the entry window in use.
        g_strARVersion = QStringLiteral("55A");
        FakeEntryWindow window(EntryWindowKind::VQ54, slot);
        inDialog([&](ProgramFinderDialog& d) {
            EXPECT_EQ(column(d, 0), c.entries) << c.slot;
            EXPECT_EQ(g_objFinder->FinderDB, slot);
            pick(d, c.entries.back());
        });
        FindAP_BatchEntry(entry, batch);
        EXPECT_EQ(entry.text(), c.entries.back()) << c.slot;
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FinderWrappers, AnErrorIsReportedUnderTheFindersNameAndLeavesTheFinderHeld)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, batchInfoSection(2), QStringLiteral("Open"), QStringLiteral("Maybe"));
    FindAP_Batches(QStringLiteral(" 2 "));
    EXPECT_TRUE(ui::modalLog().isEmpty());  // no dialog
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.startsWith(QStringLiteral("13: "))) << boxes()[0].text.toStdString();
    EXPECT_TRUE(boxes()[0].text.contains(QStringLiteral("In Procedure: modGeneral.FindAP_Batches.")));
    EXPECT_TRUE(g_objFinder);

    // The next finder replaces it and lets it go when it ends.
    QLineEdit box;
    FindAP_BankCode(box);
    EXPECT_FALSE(g_objFinder);

    // Another failure holds it again.
    vq::test::messageBoxes().clear();
    FindAP_Batches(QStringLiteral("2"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.contains(QStringLiteral("modGeneral.FindAP_Batches.")));

    // The shutdown lets go of a finder left held.
    ASSERT_TRUE(g_objFinder);
    Close_Program(nullptr);
    EXPECT_FALSE(g_objFinder);
}

}  // namespace
}  // namespace vq::core
