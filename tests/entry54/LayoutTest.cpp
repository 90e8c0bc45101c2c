// The transaction-type layout switch (what each type shows, where and under which captions) and
// the enabling of the entry header, the detail controls and a prepayment's Save.

#include "Entry54Fixture.h"

namespace vq::test {

namespace {

// The controls the switch shows or hides, by name.
const QStringList kSwitched = {
    "twbGo",        "lblUnapplied", "lblDistribution", "lblDistributionInfo", "lblAdvanceCredit", "lblAdvCredit",
    "twbAdvCrDetails", "lblTotTax", "cboApplyBy",      "lblApplyTo",          "twbApplyTo",       "kqeTaxGroup",
    "lblTaxGroup",  "twbTaxGroup",  "twbDocTax",       "twbAcctTax",          "lblInvoiceNum",    "kqeInvoiceNum",
    "chkMode",      "chkApply",     "lblDocType",      "cboDocType",          "lblOrderBy",       "cboOrderBy",
    "lblOrderByInfo", "kqeOrderByInfo", "twbOrderByInfo", "msfgVQ",           "lblReference",     "kqeReference",
    "lblDocumentNum", "lblDocNum",  "lblCustUnappl",   "lblCustAmt",          "lblAmtCurr0",      "lblAmtCurr1",
    "lblAmtCurr4"};

// The names of kSwitched that are shown.
QStringList shownOf(frmVQ54& w)
{
    // Uses isHidden, which reads the control's own hidden flag, so the list does not depend on
    // whether the window is on screen.
    QStringList out;
    for (const QString& name : kSwitched) {
        // A name with no matching child is skipped without failing the comparison.
        auto* c = w.findChild<QWidget*>(name);
        if (c && !c->isHidden()) out << name;
    }
    return out;
}

// Every control's place and visibility, to compare two ways to the same layout.
QStringList snapshot(frmVQ54& w)
{
    QStringList out;
    // Only the central widget's direct children are compared, by name, hidden flag, left edge and
    // width; tops and heights are not part of the snapshot.
    for (QWidget* c : w.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        out << QStringLiteral("%1 %2 %3 %4").arg(c->objectName()).arg(c->isHidden()).arg(c->x()).arg(c->width());
    return out;
}

}  // namespace

TEST_F(Entry54Test, EachTransactionTypeHasItsLayout)
{
    struct Case {
        QString company;
        int type;
        QString shownControls;  // of kSwitched, in its order
        QString captionSuffix, leftCaption, infoCaption;
        int payerLeft, payerWidth;
    };
    // The reference and document-number pairs show for every type.
    const QString common = "lblReference kqeReference lblDocumentNum lblDocNum";
    const Case cases[] = {
        {"SAMINC", 0,
         "twbGo lblUnapplied lblDistributionInfo lblAdvanceCredit lblAdvCredit twbAdvCrDetails chkMode chkApply lblDocType "
         "cboDocType lblOrderBy cboOrderBy lblOrderByInfo kqeOrderByInfo twbOrderByInfo msfgVQ " + common,
         " - Receipt Entry", "Advance Credit", "Receipt Unapplied", 4080, 6135},
        {"SAMINC", 1, "lblAdvanceCredit cboApplyBy lblApplyTo twbApplyTo kqeTaxGroup " + common, " - PrePayment Entry",
         "Apply By", "Receipt Unapplied", 4080, 6135},
        {"SAMINC", 2, common, " - Unapplied Cash Entry", "Apply By", "Receipt Unapplied", 4080, 6135},
        {"SAMINC", 3,
         "lblDistribution lblDistributionInfo lblAdvanceCredit lblTotTax kqeTaxGroup lblTaxGroup twbTaxGroup twbDocTax "
         "twbAcctTax lblInvoiceNum kqeInvoiceNum msfgVQ " + common,
         " - Misc. Receipt Entry", "Total Tax", "Receipt Undistributed", 4560, 5655},
        // A multicurrency company also shows the currency codes and the customer-currency amount.
        {"SAMLTD", 0,
         "twbGo lblUnapplied lblDistributionInfo lblAdvanceCredit lblAdvCredit twbAdvCrDetails chkMode chkApply lblDocType "
         "cboDocType lblOrderBy cboOrderBy lblOrderByInfo kqeOrderByInfo twbOrderByInfo msfgVQ " + common +
             " lblCustAmt lblAmtCurr0 lblAmtCurr1 lblAmtCurr4",
         " - Receipt Entry", "Advance Credit", "Receipt Unapplied", 4080, 6135},
        {"SAMLTD", 1, "lblAdvanceCredit cboApplyBy lblApplyTo twbApplyTo kqeTaxGroup " + common + " lblCustAmt lblAmtCurr0",
         " - PrePayment Entry", "Apply By", "Receipt Unapplied", 4080, 6135},
        {"SAMLTD", 2, common + " lblCustAmt lblAmtCurr0", " - Unapplied Cash Entry", "Apply By", "Receipt Unapplied", 4080,
         6135},
        {"SAMLTD", 3,
         "lblDistribution lblDistributionInfo lblAdvanceCredit lblTotTax kqeTaxGroup lblTaxGroup twbTaxGroup twbDocTax "
         "twbAcctTax lblInvoiceNum kqeInvoiceNum msfgVQ " + common + " lblCustAmt lblAmtCurr0 lblAmtCurr1",
         " - Misc. Receipt Entry", "Total Tax", "Receipt Undistributed", 4560, 5655},
    };
    // The window is reopened only when the company changes. New Entry gives the type switches an
    // unsaved entry to act on.
    QString company;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 type %2").arg(c.company).arg(c.type).toStdString());
        if (c.company != company) {
            closeWindow();
            open(c.company).twbEnNew_Click();
            company = c.company;
        }
        // The window is read through current() because the reference from open() is not kept
        // between cases.
        frmVQ54& w = *frmVQ54::current();
        w.Select_TransType(c.type);
        EXPECT_EQ(w.transType(), c.type);
        EXPECT_EQ(shownOf(w).join(' '), c.shownControls);
        EXPECT_TRUE(w.windowTitle().endsWith(c.captionSuffix)) << w.windowTitle().toStdString();
        EXPECT_EQ(w.lblAdvanceCredit->text(), c.leftCaption);
        EXPECT_EQ(w.lblDistributionInfo->text(), c.infoCaption);
        // The payer box keeps the same right edge for every type: 4080 + 6135 = 10215 and 4560 +
        // 5655 = 10215. A Misc. Receipt only starts it further right.
        EXPECT_EQ(left(w.txtPayer), c.payerLeft);
        EXPECT_EQ(width(w.txtPayer), c.payerWidth);
        // The customer box, its finder and the payer caption stay shown whatever the type.
        EXPECT_TRUE(shown(w.txtCustomer) && shown(w.twbFind) && shown(w.lblPayer));
    }
}

TEST_F(Entry54Test, TheSwitchPlacesSharedControlsAndFillsTheMiscReceiptsDefaults)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    // Without multicurrency the advance-credit button moves next to its hidden currency code.
    EXPECT_EQ(left(w.twbAdvCrDetails), 3510);

    // For a Prepayment the tax-group box serves as the Apply To document, wide and free text.
    w.Select_TransType(1);
    EXPECT_EQ(left(w.kqeTaxGroup), 4680);
    EXPECT_EQ(width(w.kqeTaxGroup), 2160);
    EXPECT_EQ(w.kqeTaxGroup->EditType(), controls::edittype::Text);
    EXPECT_EQ(w.lblCustUnappl->text(), "Customer Unapplied");
    // Selecting Prepayment again resets Apply By to its first choice and empties the Apply To box.
    w.cboApplyBy->setCurrentIndex(2);
    w.kqeTaxGroup->setText("IN1001");
    w.Select_TransType(1);
    EXPECT_EQ(w.cboApplyBy->currentIndex(), 0);
    EXPECT_TRUE(w.kqeTaxGroup->text().isEmpty());

    // Pretends three detail lines exist, so the switch to Misc. Receipt asks first; Yes lets it
    // drop them and reset the count to 0.
    keyed().lineCount = 3;
    messageBoxes().answerNext(ui::Answer::Yes);
    w.mnuTransMisc->trigger();
    // For a Misc. Receipt the same box goes back to a narrow tax-group code field at 5640.
    EXPECT_EQ(left(w.kqeTaxGroup), 5640);
    EXPECT_EQ(width(w.kqeTaxGroup), 1215);
    EXPECT_EQ(w.kqeTaxGroup->EditType(), controls::edittype::Code);
    EXPECT_EQ(w.kqeInvoiceNum->text(), "***NEW***");
    EXPECT_EQ(w.lblDistribution->text(), "0.00");
    EXPECT_EQ(w.lblTotTax->text(), "0.00");
    EXPECT_EQ(keyed().lineCount, 0);
    EXPECT_EQ(w.lblCustUnappl->text(), "Customer Undistributed");
    // The detail fields open without a customer, the payer caption with them.
    EXPECT_TRUE(w.kqeInvoiceNum->isEnabled());
    EXPECT_TRUE(w.twbAcctTax->isEnabled());
    EXPECT_TRUE(w.lblPayer->isEnabled());
    EXPECT_TRUE(w.msfgVQ->isEnabled());
    EXPECT_EQ(w.msfgVQ->grid().ForeColorFixed(), controls::syscolor::WindowText);
    // The grid has 7 columns for a Misc. Receipt and 20 for a Receipt.
    EXPECT_EQ(w.msfgVQ->grid().Cols(), 7);

    // The Transaction menu and the list give the same layout.
    w.mnuTransReceipt->trigger();
    const QStringList byMenu = snapshot(w);
    w.Select_TransType(3);
    w.cboTransType->setCurrentIndex(0);
    EXPECT_EQ(snapshot(w), byMenu);
    // The Receipt layout leaves chkMode ticked and chkApply unticked.
    EXPECT_TRUE(w.chkMode->isChecked());
    EXPECT_FALSE(w.chkApply->isChecked());
    EXPECT_EQ(w.msfgVQ->grid().Cols(), 20);
}

TEST_F(Entry54Test, AMulticurrencyReceiptLaysOutWithoutTheCustomerUnappliedPairUntilACustomerIsChosen)
{
    frmVQ54& w = open("SAMLTD");
    w.twbEnNew_Click();
    // With multicurrency the advance-credit button stays at 4080 next to its shown currency code,
    // against 3510 without.
    EXPECT_EQ(left(w.twbAdvCrDetails), 4080);
    const QWidget* pair[] = {w.lblCustUnappl, w.lblCustUnapplied, w.lblAmtCurr[2]};
    // The type's layout starts the entry afresh: no customer, so no customer's share.
    keyed().customer.strCustCurrency = "CAD";
    w.Select_TransType(0);
    EXPECT_TRUE(keyed().customer.strCustCurrency.isEmpty());
    for (const QWidget* c : pair) EXPECT_FALSE(shown(c)) << c->objectName().toStdString();
    EXPECT_EQ(w.lblCustUnappl->text(), "Customer Unapplied");
}

TEST_F(Entry54Test, TheClerksChoiceOfAnotherTypeAsksBeforeTheKeyedReceiptGoes)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    // A keyed amount makes the entry count as changed, so the clerk's type change must ask.
    w.kqeAmount->setText("25.00");
    // No keeps the receipt and its type.
    messageBoxes().answerNext(ui::Answer::No);
    // Choose_TransType is the clerk's path that asks first; Select_TransType, used elsewhere,
    // applies the layout directly.
    w.Choose_TransType(2);
    EXPECT_EQ(boxTitles(), QStringList({"Cancel Current Receipt"}));
    EXPECT_EQ(w.transType(), 0);
    EXPECT_EQ(w.cboTransType->currentIndex(), 0);
    EXPECT_EQ(w.kqeAmount->text(), "25.00");

    // Yes empties it for the new type.
    messageBoxes().answerNext(ui::Answer::Yes);
    w.Choose_TransType(2);
    EXPECT_EQ(w.transType(), 2);
    // The amount is reset to "0.00" because the type switch starts the receipt afresh.
    EXPECT_EQ(w.kqeAmount->text(), "0.00");
    EXPECT_TRUE(w.windowTitle().endsWith(" - Unapplied Cash Entry"));
}

TEST_F(Entry54Test, TheEntryHeaderOpensAgainstPrint)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    struct Case {
        QString customer;
        bool flag;
        bool detailsMenus;  // the Details menus after the call, both set on before
    };
    // The Details menus turn off only when the header is disabled and no customer is keyed; a
    // customer or an enabled header keeps them on.
    const Case cases[] = {{"", false, false}, {"", true, true}, {"1120", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("'%1' %2").arg(c.customer).arg(c.flag).toStdString());
        w.txtCustomer->setText(c.customer);
        // Both menus are switched on before each call, so what the test reads is the call's own
        // result.
        w.mnuCustomerDetails->setEnabled(true);
        w.mnuPopupCustomerDetails->setEnabled(true);
        w.Enable_EntryHeader(c.flag);
        for (QWidget* h : std::initializer_list<QWidget*>{w.txtCustomer, w.kqeAmount, w.cboTransType, w.kqeEnDate, w.cboYear,
                                                          w.txtReceiptNum, w.txtPayer, w.cboPayType, w.kqeReference,
                                                          w.twbDetails})
            EXPECT_EQ(h->isEnabled(), c.flag) << h->objectName().toStdString();
        EXPECT_EQ(w.mnuTransMisc->isEnabled(), c.flag);
        // Print, Preview and the popup Print are enabled exactly when the header is not.
        EXPECT_EQ(w.twbPrint->isEnabled(), !c.flag);
        EXPECT_EQ(w.mnuFilePreview->isEnabled(), !c.flag);
        EXPECT_EQ(w.mnuPopupPrint->isEnabled(), !c.flag);
        EXPECT_EQ(w.mnuCustomerDetails->isEnabled(), c.detailsMenus);
        EXPECT_EQ(w.mnuPopupCustomerDetails->isEnabled(), c.detailsMenus);
    }
    // The Apply To controls follow the header only for a Prepayment.
    w.cboApplyBy->setEnabled(true);
    w.Enable_EntryHeader(false);
    // On a Receipt, Enable_EntryHeader leaves Apply By as it was set.
    EXPECT_TRUE(w.cboApplyBy->isEnabled());
    w.Select_TransType(1);
    w.Enable_EntryHeader(false);
    EXPECT_FALSE(w.cboApplyBy->isEnabled());
    EXPECT_FALSE(w.twbApplyTo->isEnabled());
}

TEST_F(Entry54Test, DetailControlsOpenWithTheirColoursAndTheGoButtonFollowsTheAmount)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    // The payer caption is switched off first to show that Enable_DetailControls does not turn it
    // on outside a Misc. Receipt.
    w.lblPayer->setEnabled(false);
    struct Case {
        QString amount;
        bool flag, go;
    };
    // Go and its popup Search need both the flag and a nonzero amount: "0.00" with the flag on
    // still leaves them off.
    const Case cases[] = {{"25.00", false, false}, {"25.00", true, true}, {"0.00", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.amount).arg(c.flag).toStdString());
        w.kqeAmount->setText(c.amount);
        w.Enable_DetailControls(c.flag);
        EXPECT_EQ(w.twbGo->isEnabled(), c.go);
        EXPECT_EQ(w.mnuPopupSearch->isEnabled(), c.go);
        EXPECT_EQ(w.chkMode->isEnabled(), c.flag);
        EXPECT_EQ(w.cboDocType->isEnabled(), c.flag);
        // The amount field's back colour marks whether it can be edited: the window colour when it
        // can, the button face when it cannot.
        EXPECT_EQ(w.kqeAmount->BackColor(), c.flag ? controls::syscolor::WindowBackground : controls::syscolor::ButtonFace);
        EXPECT_FALSE(w.lblPayer->isEnabled());  // the payer caption is a Misc. Receipt's only
    }
    w.Select_TransType(3);
    w.Enable_DetailControls(true);
    EXPECT_TRUE(w.lblPayer->isEnabled());
}

TEST_F(Entry54Test, APrepaymentCanBeSavedWithCustomerAmountAndDocument)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    w.Select_TransType(1);
    struct Case {
        QString customer, amount, applyTo;
        bool save;
    };
    // Save opens only when the customer, a nonzero amount and the Apply To document are all
    // present; an empty amount counts as zero.
    const Case cases[] = {
        {"1130", "150.00", "IN0001", true}, {"1130", "0.00", "IN0001", false}, {"1130", "", "IN0001", false},
        {"1130", "150.00", "", false},      {"", "150.00", "IN0001", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.customer + '|' + c.amount + '|' + c.applyTo).toStdString());
        // The customer is set on the keyed data rather than in the box, since the Save check reads
        // the keyed customer.
        keyed().customer.strCustID = c.customer;
        w.kqeAmount->setText(c.amount);
        w.kqeTaxGroup->setText(c.applyTo);
        // Each case runs the Apply To change handler, which recomputes the Save state checked
        // below.
        w.kqeTaxGroup_Change();
        EXPECT_EQ(w.twbSave->isEnabled(), c.save);
        EXPECT_EQ(w.mnuFileSave->isEnabled(), c.save);
        EXPECT_EQ(w.mnuPopupSave->isEnabled(), c.save);
    }
}

}  // namespace vq::test
