#pragma once
// What the finder wrappers use of a receipt-entry window: the company slot it was opened for
// (its m_strDB). Each entry window implements this and is found by its kind while it exists:
//
//   class frmVQ54 : public QWidget, public vq::core::EntryWindowTarget {
//   public:
//       frmVQ54() : EntryWindowTarget(vq::core::EntryWindowKind::VQ54) { ... }
//       QString companySlot() const override { return m_strDB; }
//   };

#include <QString>

namespace vq::core {

// frmVQ54 serves the AR versions "54A" and "55A"; frmVQ every other version.
enum class EntryWindowKind { VQ54, VQ };

class EntryWindowTarget {
public:
    EntryWindowTarget(const EntryWindowTarget&) = delete;
    EntryWindowTarget& operator=(const EntryWindowTarget&) = delete;

    // The slot number n (1 to 10) of the signed-on company's settings section "Database<n>", as
    // text.
    virtual QString companySlot() const = 0;

protected:
    // The window becomes the one of its kind until it is destroyed.
    explicit EntryWindowTarget(EntryWindowKind kind);
    virtual ~EntryWindowTarget();

private:
    EntryWindowKind kind_;
};

// The entry window of that kind; nullptr while there is none.
EntryWindowTarget* entryWindow(EntryWindowKind kind);
// The kind of entry window that serves an AR version.
EntryWindowKind entryWindowKindFor(const QString& arVersion);

}  // namespace vq::core
