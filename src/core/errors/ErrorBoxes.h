#pragma once
// The program's two error boxes. A handler catches the error (vq::VbError carries its number
// and description) and passes it on with a label "Object.Procedure" that names where it
// happened ("modGeneral.Get_SelectedCustomer", "frmLogin.Load_UserCombo"):
//
//   } catch (const VbError& e) {
//       ErrorACCPAC(e.number(), e.description(), QStringLiteral("modGeneral.Version_AR"));
//       return {};
//   }
//
// Neither box raises: the error is handled once the box has been shown.

#include "platform/runtime/VbError.h"

#include <QString>

namespace vq::core {

// A program error: number, description and label in one "Vequant Error" box. Number 0 shows
// nothing.
void ErrorMessenger(long number, const QString& description, const QString& label);
void ErrorMessenger(const VbError& error, const QString& label);

// A failed ERP call: the ERP session's own error list, the first three and the last two entries
// each in a "Sage Accpac Error" box, then the list is cleared. With an empty list (or no
// session) the number, description and label go to ErrorMessenger instead.
void ErrorACCPAC(long number, const QString& description, const QString& label);
void ErrorACCPAC(const VbError& error, const QString& label);

}  // namespace vq::core
