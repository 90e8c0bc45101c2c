/*
 * Builds VbError values. The constructor formats the what() text once from the number and the
 * description, and standard() fills the description from a fixed table of runtime messages.
 * Handlers can therefore test the number while logs read the text.
 */
#include "platform/runtime/VbError.h"

namespace vq {

VbError::VbError(long number, QString description, QString source)
    : number_(number), description_(std::move(description)), source_(std::move(source)),
      what_(QStringLiteral("%1: %2").arg(number_).arg(description_).toStdString())
{
}

VbError VbError::standard(long number, QString source)
{
    return VbError(number, standardDescription(number), std::move(source));
}

QString VbError::standardDescription(long number)
{
    switch (number) {
    case err::InvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case err::Overflow: return QStringLiteral("Overflow");
    // Numbers without an err constant (7, 75, 76, 438) still get their own text.
    case 7: return QStringLiteral("Out of memory");
    case err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case err::DivisionByZero: return QStringLiteral("Division by zero");
    case err::TypeMismatch: return QStringLiteral("Type mismatch");
    case err::FileNotFound: return QStringLiteral("File not found");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    case err::ObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case err::CannotCreateObject: return QStringLiteral("ActiveX component can't create object");
    case 438: return QStringLiteral("Object doesn't support this property or method");
    case err::EFail: return QStringLiteral("Automation error\r\nUnspecified error");
    // Any number not listed, program-defined ones included, gets this generic text.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

}  // namespace vq
