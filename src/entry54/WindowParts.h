/*
 * Constructs the four parts from the one window reference in declaration order (batch band, entry
 * band, document area, command bar) and destroys them in reverse. Every public member is a
 * reference declared with decltype of a part's field, so it has that field's exact type. A pointer
 * field gives a reference to the pointer, an array gives a reference to the whole array, and
 * writing through the window's name writes the part's own field. The references bind in their
 * default initializers, after the parts exist. Reference members also leave the class without an
 * implicit copy assignment.
 */
#pragma once
// The parts the 5.4 entry window is made of, top to bottom: the batch band, the entry band, the
// document area and the command bar (with the menus). Each owns its controls and its state; the
// window (which derives from this) reaches them through the parts, and keeps their names for
// the window's procedures, its dialogs and tests as forwarding members.

#include "entry54/BatchBand.h"
#include "entry54/CommandBar.h"
#include "entry54/DocumentArea.h"
#include "entry54/EntryBand.h"

namespace vq::entry54 {

// Only a reference to the window is taken here, so a declaration is enough.
class frmVQ54;

class WindowParts {
protected:
    // If the derived window passes itself, its own members are not yet constructed while the parts
    // are built. A part constructor that used them would see them unbuilt.
    explicit WindowParts(frmVQ54& window)
        : m_batchBand(window), m_entryBand(window), m_documentArea(window), m_commandBar(window)
    {
    }

    // The parts are declared before every reference below; a reference moved above its part would
    // bind to a part not yet constructed.
    BatchBand m_batchBand;
    EntryBand m_entryBand;
    DocumentArea m_documentArea;
    CommandBar m_commandBar;

public:
    // ---- The parts' controls and state, by the names the window's code, its dialogs and tests use

    decltype(BatchBand::lblBatch)& lblBatch = m_batchBand.lblBatch;
    // Four buttons indexed 0 to 3. Connect_UpperHalf passes each index to twbBaMove_Click, the
    // same index the batch menu's First, Previous, Next and Last items pass.
    decltype(BatchBand::twbBaMove)& twbBaMove = m_batchBand.twbBaMove;
    // Releasing F5 in this box runs the batch search. Its focus handler runs txtBatch_GotFocus
    // unless keepFocusInEditor returns true.
    decltype(BatchBand::txtBatch)& txtBatch = m_batchBand.txtBatch;
    decltype(BatchBand::twbBaSearch)& twbBaSearch = m_batchBand.twbBaSearch;
    decltype(BatchBand::twbBaNew)& twbBaNew = m_batchBand.twbBaNew;
    // Gaining focus ends any grid edit, selects all the text and clears the text-changed flag; the
    // bank code, deposit and currency boxes do the same.
    decltype(BatchBand::txtBaDesc)& txtBaDesc = m_batchBand.txtBaDesc;
    decltype(BatchBand::lblBaDate)& lblBaDate = m_batchBand.lblBaDate;
    // Gaining focus only clears the text-changed flag, without selecting the text or ending a grid
    // edit.
    decltype(BatchBand::kqeBaDate)& kqeBaDate = m_batchBand.kqeBaDate;
    decltype(BatchBand::lblLockBaDate)& lblLockBaDate = m_batchBand.lblLockBaDate;
    decltype(BatchBand::twbBaDate)& twbBaDate = m_batchBand.twbBaDate;
    // Typed letters are upper-cased, and releasing F5 opens the bank lookup.
    decltype(BatchBand::txtBaBankCode)& txtBaBankCode = m_batchBand.txtBaBankCode;
    decltype(BatchBand::lblBankCode)& lblBankCode = m_batchBand.lblBankCode;
    decltype(BatchBand::twbBankCode)& twbBankCode = m_batchBand.twbBankCode;
    decltype(BatchBand::lblCurrency)& lblCurrency = m_batchBand.lblCurrency;
    // Typed letters are upper-cased; F5 here acts on key press, not key release.
    decltype(BatchBand::txtCurrency)& txtCurrency = m_batchBand.txtCurrency;
    decltype(BatchBand::lblCurrCode)& lblCurrCode = m_batchBand.lblCurrCode;
    decltype(BatchBand::twbCurrency)& twbCurrency = m_batchBand.twbCurrency;
    decltype(BatchBand::lblBank)& lblBank = m_batchBand.lblBank;
    decltype(BatchBand::lblDeposit)& lblDeposit = m_batchBand.lblDeposit;
    decltype(BatchBand::txtDepositNum)& txtDepositNum = m_batchBand.txtDepositNum;
    decltype(BatchBand::lblDepNum)& lblDepNum = m_batchBand.lblDepNum;
    decltype(BatchBand::twbDepositNum)& twbDepositNum = m_batchBand.twbDepositNum;

    // The entry band's controls follow, then its state flags.
    decltype(EntryBand::lblEntry)& lblEntry = m_entryBand.lblEntry;
    // Indexed 0 to 3 like twbBaMove, feeding twbEnMove_Click.
    decltype(EntryBand::twbEnMove)& twbEnMove = m_entryBand.twbEnMove;
    // F5 opens the entry search only while twbEnSearch is enabled.
    decltype(EntryBand::txtEntry)& txtEntry = m_entryBand.txtEntry;
    decltype(EntryBand::twbEnSearch)& twbEnSearch = m_entryBand.twbEnSearch;
    decltype(EntryBand::twbEnNew)& twbEnNew = m_entryBand.twbEnNew;
    decltype(EntryBand::txtEntDesc)& txtEntDesc = m_entryBand.txtEntDesc;
    decltype(EntryBand::lblTransType)& lblTransType = m_entryBand.lblTransType;
    // Its index numbers the transaction type 0 to 3. A change to a non-negative index runs
    // cboTransType_Click.
    decltype(EntryBand::cboTransType)& cboTransType = m_entryBand.cboTransType;
    decltype(EntryBand::lblDate)& lblDate = m_entryBand.lblDate;
    decltype(EntryBand::kqeEnDate)& kqeEnDate = m_entryBand.kqeEnDate;
    decltype(EntryBand::twbEnDate)& twbEnDate = m_entryBand.twbEnDate;
    decltype(EntryBand::lblYear)& lblYear = m_entryBand.lblYear;
    decltype(EntryBand::cboYear)& cboYear = m_entryBand.cboYear;
    decltype(EntryBand::lblPeriod)& lblPeriod = m_entryBand.lblPeriod;
    decltype(EntryBand::cboPeriod)& cboPeriod = m_entryBand.cboPeriod;
    decltype(EntryBand::lblCustomers)& lblCustomers = m_entryBand.lblCustomers;
    // Gaining focus clears m_bolCustomerByReturn as well as the text-changed flag.
    decltype(EntryBand::txtCustomer)& txtCustomer = m_entryBand.txtCustomer;
    decltype(EntryBand::twbFind)& twbFind = m_entryBand.twbFind;
    decltype(EntryBand::twbDetails)& twbDetails = m_entryBand.twbDetails;
    decltype(EntryBand::lblPayer)& lblPayer = m_entryBand.lblPayer;
    // layOutTransType moves and resizes this box for a misc. receipt.
    decltype(EntryBand::txtPayer)& txtPayer = m_entryBand.txtPayer;
    decltype(EntryBand::lblPayType)& lblPayType = m_entryBand.lblPayType;
    decltype(EntryBand::cboPayType)& cboPayType = m_entryBand.cboPayType;
    decltype(EntryBand::lblReceiptNum)& lblReceiptNum = m_entryBand.lblReceiptNum;
    decltype(EntryBand::txtReceiptNum)& txtReceiptNum = m_entryBand.txtReceiptNum;
    decltype(EntryBand::lblAmount)& lblAmount = m_entryBand.lblAmount;
    decltype(EntryBand::kqeAmount)& kqeAmount = m_entryBand.kqeAmount;
    // Shown only for a receipt.
    decltype(EntryBand::lblUnapplied)& lblUnapplied = m_entryBand.lblUnapplied;
    decltype(EntryBand::lblDistributionInfo)& lblDistributionInfo = m_entryBand.lblDistributionInfo;
    decltype(EntryBand::lblDistribution)& lblDistribution = m_entryBand.lblDistribution;
    // Captioned Customer Undistributed for a misc. receipt and Customer Unapplied otherwise.
    decltype(EntryBand::lblCustUnappl)& lblCustUnappl = m_entryBand.lblCustUnappl;
    decltype(EntryBand::lblCustUnapplied)& lblCustUnapplied = m_entryBand.lblCustUnapplied;
    decltype(EntryBand::lblPostDate)& lblPostDate = m_entryBand.lblPostDate;
    decltype(EntryBand::kqePostDate)& kqePostDate = m_entryBand.kqePostDate;
    decltype(EntryBand::twbPostDate)& twbPostDate = m_entryBand.twbPostDate;
    decltype(EntryBand::lblReference)& lblReference = m_entryBand.lblReference;
    decltype(EntryBand::kqeReference)& kqeReference = m_entryBand.kqeReference;
    // A reference to the whole set; layOutTransType reaches indexes 0 to 4 through it.
    decltype(EntryBand::lblAmtCurr)& lblAmtCurr = m_entryBand.lblAmtCurr;
    decltype(EntryBand::lblCustAmount)& lblCustAmount = m_entryBand.lblCustAmount;
    decltype(EntryBand::lblCustAmt)& lblCustAmt = m_entryBand.lblCustAmt;
    decltype(EntryBand::lblRate)& lblRate = m_entryBand.lblRate;
    decltype(EntryBand::lblDocumentNum)& lblDocumentNum = m_entryBand.lblDocumentNum;
    decltype(EntryBand::lblDocNum)& lblDocNum = m_entryBand.lblDocNum;
    decltype(EntryBand::lblInvoiceNum)& lblInvoiceNum = m_entryBand.lblInvoiceNum;
    // EntryBand::Get_InvNum fills this with the next invoice number, and its Change handler copies
    // the text into the entry's invoiceNumber.
    decltype(EntryBand::kqeInvoiceNum)& kqeInvoiceNum = m_entryBand.kqeInvoiceNum;
    // Captioned Advance Credit, Apply By or Total Tax by type, and hidden for unapplied cash.
    decltype(EntryBand::lblAdvanceCredit)& lblAdvanceCredit = m_entryBand.lblAdvanceCredit;
    decltype(EntryBand::lblAdvCredit)& lblAdvCredit = m_entryBand.lblAdvCredit;
    decltype(EntryBand::lblTotTax)& lblTotTax = m_entryBand.lblTotTax;
    // Reset to its first item each time a prepayment is laid out.
    decltype(EntryBand::cboApplyBy)& cboApplyBy = m_entryBand.cboApplyBy;
    decltype(EntryBand::lblApplyTo)& lblApplyTo = m_entryBand.lblApplyTo;
    decltype(EntryBand::twbAdvCrDetails)& twbAdvCrDetails = m_entryBand.twbAdvCrDetails;
    decltype(EntryBand::lblTaxGroup)& lblTaxGroup = m_entryBand.lblTaxGroup;
    // For a prepayment its text goes to the entry's applyTo; for the other types it goes to
    // taxGroup.
    decltype(EntryBand::kqeTaxGroup)& kqeTaxGroup = m_entryBand.kqeTaxGroup;
    decltype(EntryBand::twbTaxGroup)& twbTaxGroup = m_entryBand.twbTaxGroup;
    decltype(EntryBand::twbApplyTo)& twbApplyTo = m_entryBand.twbApplyTo;
    decltype(EntryBand::twbDocTax)& twbDocTax = m_entryBand.twbDocTax;
    decltype(EntryBand::twbAcctTax)& twbAcctTax = m_entryBand.twbAcctTax;
    decltype(EntryBand::m_bolCustRequired)& m_bolCustRequired = m_entryBand.m_bolCustRequired;
    // Reset to a default Decimal on every type layout.
    decltype(EntryBand::m_dblOldAmount)& m_dblOldAmount = m_entryBand.m_dblOldAmount;
    decltype(EntryBand::m_bolFindFromKey)& m_bolFindFromKey = m_entryBand.m_bolFindFromKey;
    decltype(EntryBand::m_bolCustomerByReturn)& m_bolCustomerByReturn = m_entryBand.m_bolCustomerByReturn;

    // Shown only for a receipt, and enabled then.
    decltype(DocumentArea::twbGo)& twbGo = m_documentArea.twbGo;
    // Shown for a receipt or misc. receipt.
    decltype(DocumentArea::msfgVQ)& msfgVQ = m_documentArea.msfgVQ;
    // Hidden on every type layout; the batch row's focus handlers pass it to keepFocusInEditor.
    decltype(DocumentArea::kqeFloat)& kqeFloat = m_documentArea.kqeFloat;
    decltype(DocumentArea::picFloat)& picFloat = m_documentArea.picFloat;
    // For a receipt, each layout sets chkMode checked and chkApply unchecked.
    decltype(DocumentArea::chkMode)& chkMode = m_documentArea.chkMode;
    decltype(DocumentArea::chkApply)& chkApply = m_documentArea.chkApply;
    decltype(DocumentArea::lblDocType)& lblDocType = m_documentArea.lblDocType;
    decltype(DocumentArea::cboDocType)& cboDocType = m_documentArea.cboDocType;
    decltype(DocumentArea::lblOrderBy)& lblOrderBy = m_documentArea.lblOrderBy;
    decltype(DocumentArea::cboOrderBy)& cboOrderBy = m_documentArea.cboOrderBy;
    decltype(DocumentArea::lblOrderByInfo)& lblOrderByInfo = m_documentArea.lblOrderByInfo;
    decltype(DocumentArea::kqeOrderByInfo)& kqeOrderByInfo = m_documentArea.kqeOrderByInfo;
    // Hidden for every type but a receipt.
    decltype(DocumentArea::twbOrderByDate)& twbOrderByDate = m_documentArea.twbOrderByDate;
    decltype(DocumentArea::twbOrderByInfo)& twbOrderByInfo = m_documentArea.twbOrderByInfo;
    decltype(DocumentArea::m_bolReturnToCol)& m_bolReturnToCol = m_documentArea.m_bolReturnToCol;
    decltype(DocumentArea::m_bolSkipEnterCol0)& m_bolSkipEnterCol0 = m_documentArea.m_bolSkipEnterCol0;
    decltype(DocumentArea::m_bolDeletingLine)& m_bolDeletingLine = m_documentArea.m_bolDeletingLine;
    // These flags go with kqeFloat into keepFocusInEditor, in the order key-down, line-edit,
    // finder.
    decltype(DocumentArea::m_bolFloatKeyDown)& m_bolFloatKeyDown = m_documentArea.m_bolFloatKeyDown;
    decltype(DocumentArea::m_bolFloatLineEdit)& m_bolFloatLineEdit = m_documentArea.m_bolFloatLineEdit;
    decltype(DocumentArea::m_bolFloatFinder)& m_bolFloatFinder = m_documentArea.m_bolFloatFinder;

    // Menu and popup items run the same click handlers as these buttons.
    decltype(CommandBar::twbSave)& twbSave = m_commandBar.twbSave;
    decltype(CommandBar::twbCancel)& twbCancel = m_commandBar.twbCancel;
    decltype(CommandBar::twbPrint)& twbPrint = m_commandBar.twbPrint;
    decltype(CommandBar::twbExit)& twbExit = m_commandBar.twbExit;

    decltype(CommandBar::mnuFile)& mnuFile = m_commandBar.mnuFile;
    decltype(CommandBar::mnuFileSave)& mnuFileSave = m_commandBar.mnuFileSave;
    decltype(CommandBar::mnuFileCancel)& mnuFileCancel = m_commandBar.mnuFileCancel;
    decltype(CommandBar::mnuFilePrint)& mnuFilePrint = m_commandBar.mnuFilePrint;
    decltype(CommandBar::mnuFilePreview)& mnuFilePreview = m_commandBar.mnuFilePreview;
    decltype(CommandBar::mnuFileBatch)& mnuFileBatch = m_commandBar.mnuFileBatch;
    decltype(CommandBar::mnuFileSelectPrinter)& mnuFileSelectPrinter = m_commandBar.mnuFileSelectPrinter;
    decltype(CommandBar::mnuFileSkip)& mnuFileSkip = m_commandBar.mnuFileSkip;
    decltype(CommandBar::mnuFileGenerate)& mnuFileGenerate = m_commandBar.mnuFileGenerate;
    decltype(CommandBar::mnuFileReceipt)& mnuFileReceipt = m_commandBar.mnuFileReceipt;
    // The six style items, from 2V to C3, pass 0 to 5 in this order to mnuFileReceiptStyle_Click.
    decltype(CommandBar::mnuFileReceipt2V)& mnuFileReceipt2V = m_commandBar.mnuFileReceipt2V;
    decltype(CommandBar::mnuFileReceipt3V)& mnuFileReceipt3V = m_commandBar.mnuFileReceipt3V;
    decltype(CommandBar::mnuFileReceipt4I)& mnuFileReceipt4I = m_commandBar.mnuFileReceipt4I;
    decltype(CommandBar::mnuFileReceiptC1)& mnuFileReceiptC1 = m_commandBar.mnuFileReceiptC1;
    decltype(CommandBar::mnuFileReceiptC2)& mnuFileReceiptC2 = m_commandBar.mnuFileReceiptC2;
    decltype(CommandBar::mnuFileReceiptC3)& mnuFileReceiptC3 = m_commandBar.mnuFileReceiptC3;
    decltype(CommandBar::mnuFileReceiptVerify)& mnuFileReceiptVerify = m_commandBar.mnuFileReceiptVerify;
    decltype(CommandBar::mnuFileReceiptCustom)& mnuFileReceiptCustom = m_commandBar.mnuFileReceiptCustom;
    decltype(CommandBar::mnuFileCalculator)& mnuFileCalculator = m_commandBar.mnuFileCalculator;
    decltype(CommandBar::mnuFileExit)& mnuFileExit = m_commandBar.mnuFileExit;
    decltype(CommandBar::mnuBatch)& mnuBatch = m_commandBar.mnuBatch;
    // The Batch menu's New item and the popup's New Batch item both run twbBaNew_Click.
    decltype(CommandBar::mnuBatchNew)& mnuBatchNew = m_commandBar.mnuBatchNew;
    decltype(CommandBar::mnuBatchFirst)& mnuBatchFirst = m_commandBar.mnuBatchFirst;
    decltype(CommandBar::mnuBatchPrevious)& mnuBatchPrevious = m_commandBar.mnuBatchPrevious;
    decltype(CommandBar::mnuBatchNext)& mnuBatchNext = m_commandBar.mnuBatchNext;
    decltype(CommandBar::mnuBatchLast)& mnuBatchLast = m_commandBar.mnuBatchLast;
    decltype(CommandBar::mnuBatchOpen)& mnuBatchOpen = m_commandBar.mnuBatchOpen;
    decltype(CommandBar::mnuBatchBoth)& mnuBatchBoth = m_commandBar.mnuBatchBoth;
    decltype(CommandBar::mnuEntry)& mnuEntry = m_commandBar.mnuEntry;
    decltype(CommandBar::mnuEntryNew)& mnuEntryNew = m_commandBar.mnuEntryNew;
    decltype(CommandBar::mnuEntryFirst)& mnuEntryFirst = m_commandBar.mnuEntryFirst;
    decltype(CommandBar::mnuEntryPrevious)& mnuEntryPrevious = m_commandBar.mnuEntryPrevious;
    decltype(CommandBar::mnuEntryNext)& mnuEntryNext = m_commandBar.mnuEntryNext;
    decltype(CommandBar::mnuEntryLast)& mnuEntryLast = m_commandBar.mnuEntryLast;
    decltype(CommandBar::mnuTrans)& mnuTrans = m_commandBar.mnuTrans;
    // These pass 0 to 3, in this order, to Choose_TransType.
    decltype(CommandBar::mnuTransReceipt)& mnuTransReceipt = m_commandBar.mnuTransReceipt;
    decltype(CommandBar::mnuTransPrePay)& mnuTransPrePay = m_commandBar.mnuTransPrePay;
    decltype(CommandBar::mnuTransUnCash)& mnuTransUnCash = m_commandBar.mnuTransUnCash;
    decltype(CommandBar::mnuTransMisc)& mnuTransMisc = m_commandBar.mnuTransMisc;
    decltype(CommandBar::mnuCustomer)& mnuCustomer = m_commandBar.mnuCustomer;
    // layOutTransType enables these two and their popup copies for every type.
    decltype(CommandBar::mnuCustomerFind)& mnuCustomerFind = m_commandBar.mnuCustomerFind;
    decltype(CommandBar::mnuCustomerDetails)& mnuCustomerDetails = m_commandBar.mnuCustomerDetails;
    decltype(CommandBar::mnuHelp)& mnuHelp = m_commandBar.mnuHelp;
    decltype(CommandBar::mnuHelpContents)& mnuHelpContents = m_commandBar.mnuHelpContents;
    decltype(CommandBar::mnuHelpWebsite)& mnuHelpWebsite = m_commandBar.mnuHelpWebsite;
    decltype(CommandBar::mnuHelpAbout)& mnuHelpAbout = m_commandBar.mnuHelpAbout;
    decltype(CommandBar::mnuPopup)& mnuPopup = m_commandBar.mnuPopup;
    decltype(CommandBar::mnuPopupNew)& mnuPopupNew = m_commandBar.mnuPopupNew;
    decltype(CommandBar::mnuPopupNewBatch)& mnuPopupNewBatch = m_commandBar.mnuPopupNewBatch;
    decltype(CommandBar::mnuPopupNewEntry)& mnuPopupNewEntry = m_commandBar.mnuPopupNewEntry;
    decltype(CommandBar::mnuPopupSave)& mnuPopupSave = m_commandBar.mnuPopupSave;
    decltype(CommandBar::mnuPopupCancel)& mnuPopupCancel = m_commandBar.mnuPopupCancel;
    decltype(CommandBar::mnuPopupPrint)& mnuPopupPrint = m_commandBar.mnuPopupPrint;
    decltype(CommandBar::mnuPopupCustomer)& mnuPopupCustomer = m_commandBar.mnuPopupCustomer;
    decltype(CommandBar::mnuPopupCustomerFind)& mnuPopupCustomerFind = m_commandBar.mnuPopupCustomerFind;
    decltype(CommandBar::mnuPopupCustomerDetails)& mnuPopupCustomerDetails = m_commandBar.mnuPopupCustomerDetails;
    // Runs twbGo_Click; layOutTransType disables it for a receipt.
    decltype(CommandBar::mnuPopupSearch)& mnuPopupSearch = m_commandBar.mnuPopupSearch;
    decltype(CommandBar::mnuPopupHelp)& mnuPopupHelp = m_commandBar.mnuPopupHelp;
    decltype(CommandBar::fh4)& fh4 = m_commandBar.fh4;
};

}  // namespace vq::entry54
