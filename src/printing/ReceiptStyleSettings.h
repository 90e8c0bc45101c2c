#pragma once
// The custom receipt styles as the settings section ReceiptStyle keeps them: for style k (1 to
// 3) "UseCustom<k>" ("1" in use, "0" not) and "NameCustom<k>" (the name shown for it).

#include <QString>

namespace vq::printing::styles {

// Whether custom style k is in use: "UseCustom<k>" (default "0") read as a number is not 0.
bool useCustom(int k);
void saveUseCustom(int k, bool inUse);

// "NameCustom<k>" with blanks trimmed (default "Custom <k>").
QString customName(int k);
void saveCustomName(int k, const QString& name);

// The name a custom style has while it is not in use: "Custom <k>".
QString defaultCustomName(int k);

}  // namespace vq::printing::styles
