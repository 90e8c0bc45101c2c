// A description or a check number longer than the ERP's field is stopped where it is typed: the
// box takes no more characters, and the receipt keyed with texts at their full length is saved,
// not refused at Save. Through keys in both windows, the stored entry read back.

#include "entryways/EntryWindows.h"

#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "support/ClerkKeys.h"
#include "support/StoredReceiptChecks.h"

namespace vq::test {

class TypedTextsTest : public EntryWindowsTest {
protected:
    // `length` characters typed into `box` (after what it holds is selected), the box left by Tab.
    static void typeLong(QWidget* box, int length, QChar ch)
    {
        keys::click(box);
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(QString(length, ch));
        keys::press(Qt::Key_Tab);
    }
};

TEST_F(TypedTextsTest, TextsLongerThanTheErpsFieldsStopWhereTheyAreTyped)
{
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        const int entriesBefore = storedEntries(batch).size();

        typeLong(w().batchRow().txtBaDesc, 65, QLatin1Char('B'));
        EXPECT_EQ(w().batchRow().txtBaDesc->text(), QString(60, QLatin1Char('B')));

        startNewEntry();
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_U, Qt::ControlModifier);  // Unapplied Cash
        typeLong(w().entryRow().txtEntDesc, 65, QLatin1Char('D'));
        typeCustomer(k->customer);
        typeLong(w().entryRow().txtReceiptNum, 30, QLatin1Char('7'));
        typeAmount(QStringLiteral("10.00"));
        EXPECT_EQ(w().entryRow().txtEntDesc->text(), QString(60, QLatin1Char('D')));
        EXPECT_EQ(w().entryRow().txtReceiptNum->text(), QString(24, QLatin1Char('7')));
        takeBoxTitles();

        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        ASSERT_EQ(storedEntries(batch).size(), entriesBefore + 1);
        const QString entry = storedEntries(batch).last().section('|', 0, 0);
        EXPECT_EQ(storedEntry(batch, entry, {"TEXTRMIT", "IDRMIT"}),
                  (QStringList{QString(60, QLatin1Char('D')), QString(24, QLatin1Char('7'))}));
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

}  // namespace vq::test
