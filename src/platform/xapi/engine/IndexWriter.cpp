/*
 * Writes one keyed record into a text index. It draws a number for the key and stores the key
 * under that number. It then puts each column's text, in digit-paired form, into that column's
 * trigram table with the number as rowid. Finally it records the column's short texts and starts
 * once per block of numbers. All SQL is built once in the constructor and reused for every record,
 * and kept_ remembers which packed short texts the current block already holds.
 */
#include "platform/xapi/engine/IndexWriter.h"

#include "platform/xapi/engine/DigitPairs.h"
#include "platform/xapi/engine/ShortTexts.h"
#include "platform/xapi/engine/Storage.h"

#include <stdexcept>

namespace vq::xapi::engine::textsearch {

IndexWriter::IndexWriter(sql::Database& db, const QString& table, Layout layout)
    : db_(db), layout_(std::move(layout)), kept_(2 * layout_.columns.size())
{
    if (layout_.columns.empty()) throw std::logic_error("no text index on " + table.toStdString());
    std::vector<std::string> parameters, keyColumns;
    for (std::size_t i = 0; i < layout_.key.size(); ++i) {
        // The key parts go to newKeyNumber as ?1, ?2, … in key order, which is the order
        // numberNewKey binds them in.
        parameters.push_back("?" + std::to_string(i + 1));
        keyColumns.push_back(keyColumn(i));
    }
    numberSql_ = newKeyNumber(table, layout_, parameters);
    std::string columns = kNumber, values = "?";
    for (std::size_t i = 0; i < keyColumns.size(); ++i) {
        columns += ", " + keyColumns[i];
        values += ", ?";
    }
    keyInsertSql_ = "INSERT INTO " + keysTable(table) + " (" + columns + ") VALUES (" + values + ")";
    for (const QString& c : layout_.columns)
        trigramInsertSql_.push_back("INSERT INTO " + trigramTable(table, c) + " (rowid, text__) VALUES (?, ?)");
    shortTextInsertSql_ = "INSERT OR IGNORE INTO " + gramsTable(table) + " (col__, gram__, block__) VALUES (?, ?, ?)";
}

std::int64_t IndexWriter::numberNewKey(const std::vector<SqlValue>& key)
{
    std::int64_t number = 0;
    {
        // The numbering statement ends with this block, before the key row is inserted.
        auto q = db_.query(numberSql_);
        for (std::size_t i = 0; i < key.size(); ++i) storage::bindSqlValue(q, int(i) + 1, key[i]);
        if (!q.step()) throw sql::Error("no number for a new key");
        number = q.integer(0);
    }
    auto insert = db_.query(keyInsertSql_);
    insert.bind(1, number);
    for (std::size_t i = 0; i < key.size(); ++i) storage::bindSqlValue(insert, int(i) + 2, key[i]);
    insert.run();
    return number;
}

void IndexWriter::add(const std::vector<SqlValue>& key, const std::vector<QByteArray>& texts)
{
    // texts must hold one entry per index column, in layout order, because trigramInsertSql_ is
    // indexed by its position.
    const std::int64_t number = numberNewKey(key);
    for (std::size_t c = 0; c < texts.size(); ++c) {
        auto q = db_.query(trigramInsertSql_[c]);
        q.bind(1, number).bind(2, QByteArray::fromStdString(pairedDigits(texts[c].constData(), int(texts[c].size()))));
        q.run();
    }
    addShortTexts(number, texts);
}

void IndexWriter::addShortTexts(std::int64_t number, const std::vector<QByteArray>& texts)
{
    // kept_ remembers only the current block. When the number moves to another block the sets are
    // emptied, so each short text is written once per block and memory stays bounded by one
    // block's texts.
    if (number >> kBlockShift != block_) {
        for (auto& kept : kept_) kept.clear();
        block_ = number >> kBlockShift;
    }
    for (std::size_t c = 0; c < texts.size(); ++c) {
        const QByteArray& text = texts[c];
        // packed_ is emptied before each fill so that only this text's grams are kept.
        packed_.clear();
        addPackedShortTexts(text.constData(), int(text.size()), packed_);
        for (std::uint64_t p : packed_) keep(int(c), p);
        packed_.clear();
        addPackedStarts(text.constData(), int(text.size()), packed_);
        for (std::uint64_t p : packed_) keep(startsColumn(int(c)), p);
    }
}

void IndexWriter::keep(int column, std::uint64_t packed)
{
    // column plus the number of index columns must fall within the 2 × columns sets. INSERT OR
    // IGNORE would absorb a repeat anyway; the set spares running the statement.
    auto& kept = kept_[std::size_t(column + int(layout_.columns.size()))];
    if (kept.count(packed)) return;
    auto q = db_.query(shortTextInsertSql_);
    q.bind(1, std::int64_t(column)).bind(2, unpackShortText(packed)).bind(3, block_);
    q.run();
    kept.insert(packed);
}

}  // namespace vq::xapi::engine::textsearch
