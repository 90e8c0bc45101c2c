#pragma once
// Saves whose fate could not be told when they were made (their commit failed, and the company's
// file could not settle it then): kept in the settings store under the company and the clerk until
// the file tells, so that neither closing the window nor the program ending loses the look-up. The
// next Save of the entry looks first (EntryController::save); the clerk's next sign-on to the
// company looks for every one left, tells what it found and forgets those settled.

#include "receipts/ReceiptEntry.h"

#include <QString>
#include <vector>

namespace vq::entrycontrol {

class EntryQuestions;

// Whether the save is noted (the settings store may refuse the write).
bool rememberSaveInDoubt(const QString& clerk, const QString& company, const receipts::PerhapsSaved& written);
// Notes the save, and says what follows for the box that tells its fate unknown: that the next
// sign-on looks for it, or, the settings store refusing the note, that it will not (and why), so
// that the clerk looks before keying it again.
QString noteSaveInDoubt(const QString& clerk, const QString& company, const receipts::PerhapsSaved& written);
void forgetSaveInDoubt(const QString& clerk, const QString& company, const receipts::PerhapsSaved& written);
std::vector<receipts::PerhapsSaved> savesInDoubt(const QString& clerk, const QString& company);

// Looks for each save in doubt of the signed-on clerk in the signed-on company and tells through
// `questions`, one box each, what the file holds: saved (under its entry number), not saved (to be
// keyed again), or still unknown (looked for again at the next sign-on).
void lookForSavesInDoubt(EntryQuestions& questions);

}  // namespace vq::entrycontrol
