/*
 * Answers no fields for any view, the header's case of a view that cannot tell its key.
 */
#include "finder/engine/OrderKey.h"

#include "platform/xapi/View.h"

namespace vq::finder {

QStringList orderKeyFields(xapi::View& view)
{
    (void)view;
    return {};
}

}  // namespace vq::finder
