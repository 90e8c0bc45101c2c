#pragma once
// The documents a receipt applies, as the entry holds them: grid row r was listed by the
// apply-document process under the key -r. Posting runs the process afresh, and a search with a
// document-type filter, another order or a starting document, or a document keyed by its number,
// lists the rows under other keys; so each application is checked against the document number
// and payment number it was made for.

#include "core/SharedTypes.h"
#include "platform/xapi/View.h"

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vq::receipts {

// Reads the apply-document records of a receipt's applications, one after another, from the
// process whose key fields are put already.
class AppliedDocumentReader {
public:
    explicit AppliedDocumentReader(xapi::View& process) : process_(process) {}

    // Reads the record of `applied` (the key -Row is put already): the one under the key -Row
    // when it is the document applied, else the record of that document (the first with its
    // number and payment number). An application without a document number takes the record
    // under -Row. A document that the process no longer lists (another entry paid it off) raises
    // the ERP's refusal (xapi::ErpRefusal) with a description that names it.
    // When the first application's row shows another document (nothing is applied yet), the
    // process is run in each other order (from no starting value); the first that lists that
    // document under -Row is kept, as the order the entry's documents were listed in. Failing
    // that, the process is run as before. At the first application whose row still shows another
    // document, the keys of the listing are gathered once. So a receipt of K applications reads
    // about K records however its rows were listed.
    void read(const core::ApplyAmountRecord& applied);

private:
    struct Listed {
        std::int64_t payment;
        int key;
    };
    bool listedInAnotherOrder(const core::ApplyAmountRecord& applied);
    void listKeys();
    // The key of `applied` among the keys gathered: -Row when it is listed there, else the first
    // of its document and payment; 0 when it is not listed.
    int listedKey(const QString& document, const core::ApplyAmountRecord& applied) const;

    xapi::View& process_;
    bool readAny_ = false;
    bool listed_ = false;
    std::unordered_map<QString, std::vector<Listed>> keys_;  // by trimmed document number
};

// Puts what the entry pays on the document just read and the discount it takes (zero included),
// so that the application is exactly the one the window shows.
void putApplication(xapi::View& process, const core::ApplyAmountRecord& applied);

}  // namespace vq::receipts
