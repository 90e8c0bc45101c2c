#pragma once
// The box that turns down a value the clerk typed into a code box, and its usual text for a code
// the ERP does not know.

#include <QString>

namespace vq::core {

// "The <what> that was entered is not a valid", "Sage Accpac <what>. Please re-enter the <what>"
// and "or use the finder.", joined by a carriage return and line feed.
QString unknownCodeText(const QString& what);

// The "Invalid Entry" box (exclamation icon, OK button) with the text.
void showInvalidEntry(const QString& text);

// The "Invalid Entry" box with unknownCodeText(what).
void showUnknownCode(const QString& what);

// The "Invalid Entry" box for a date box left holding text that is no date.
void showInvalidDate();

// The "Invalid Fiscal Year" box: for today's date, which ends the program after it
// (`programEnds`), or for an entry date the clerk typed or picked, which is refused.
void showInvalidFiscalYear(bool programEnds);

}  // namespace vq::core
