#pragma once
// The batch each clerk last worked in, kept for the clerk's next start: for each user of a company
// slot, under "Software\Sorbex\Vequant\Database<n>\BatchInfo\Clerks\<user>", the company's ID
// ("Company") and the batch number ("Batch"); "Clerks" holds the company whose clerks keep them
// ("Company"). Two clerks of one machine keep a batch each; what
// one does never chooses the batch the other starts on. A memory written for another company of
// the slot (the slot set up again since) is none.

#include <QString>

namespace vq::entryparts {

// The batch `user` last worked in, in the company set up in `slot` now; empty when none is kept.
// Raises VbError 75 when the settings store cannot be read.
QString rememberedBatch(int slot, const QString& user);
// Whether the clerks of the company set up in `slot` now keep batches of their own (one of them
// has been remembered a batch).
bool clerksRememberBatches(int slot);
// Keeps `batch` as the one `user` works in, in the company set up in `slot` now. Raises VbError
// 75 when the settings store cannot be written.
void rememberBatch(int slot, const QString& user, const QString& batch);

}  // namespace vq::entryparts
