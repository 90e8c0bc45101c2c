#pragma once
// The fields of the key a view browses by (its current order), leading field first, as many as
// make a record's place in that order unique. Empty when the view cannot tell.

#include <QStringList>

namespace vq::xapi {
class View;
}

namespace vq::finder {

QStringList orderKeyFields(xapi::View& view);

}  // namespace vq::finder
