#pragma once
// The three security switches as one value, and their only write. The wizard allows users to
// change their password only under Vequant Security: that combination is shown as off and never
// stored. A switch is written in one transaction that first reads the switches as stored then:
// when they are no longer what the page showed (another Company Setup moved one meanwhile),
// nothing is written and the page is given the switches as stored, to show and say.

#include <QString>

namespace vq::setup {

struct SecuritySwitches {
    bool ownSecurity = false;  // Use Vequant Security.
    bool allowChange = false;  // Allow users to change their password. (only with ownSecurity)
    bool allowSave = false;    // Allow users to save their password.

    bool operator==(const SecuritySwitches&) const = default;
};

enum class SecuritySwitch { OwnSecurity, AllowChange, AllowSave };

// The switches as stored now, as the wizard shows them (changing allowed only under security).
SecuritySwitches switchesNow();
// The same, for a page that shows them: a combination the wizard forbids, stored by an earlier
// version, is stored as shown (changing turned off) in the read's own transaction. A store that
// cannot be written keeps it: it is shown and decided on as off all the same.
SecuritySwitches showSwitchesNow();

struct SwitchWrite {
    bool written = false;
    SecuritySwitches stored;  // the switches as stored after the call
    QString refusal;          // why nothing was written; "" when written
};
// Moves switch `which` to `on`, the page having shown `shown`. Turning Vequant Security off turns
// off users' changing their password with it; turning that on without security is refused. A
// move of Vequant Security or of saving passwords makes the login forget its remembered password
// in the same transaction. Raises the settings store's VbError when it cannot be written.
SwitchWrite setSwitchNow(SecuritySwitch which, bool on, const SecuritySwitches& shown);

}  // namespace vq::setup
