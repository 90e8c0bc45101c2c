#pragma once
// Where the entry window keeps its settings: text values under HKEY_LOCAL_MACHINE, read and
// written one at a time through the core's registry helpers.

#include <QString>

namespace vq::entry54::settings {

// "Software\Sorbex\Vequant\ConnectInfo".
QString connectInfoKey();
// "Software\Sorbex\Vequant\Database" + the trimmed company slot + "\BatchInfo".
QString batchInfoKey(const QString& companySlot);
// "Software\Sorbex\Vequant\ReceiptStyle".
QString receiptStyleKey();

// A value of a key read as a flag; a text that is no flag raises error 13.
bool flag(const QString& keyPath, const QString& name, const QString& defaultValue);
// Stores a flag as "True" or "False".
void saveFlag(const QString& keyPath, const QString& name, bool value);

// "ReceiptNumber" of ConnectInfo (default "True"): the program numbers receipts itself.
bool receiptNumberOn();

}  // namespace vq::entry54::settings
