#pragma once
// Another company's database written over a company's file in place (the same file, now holding
// other bytes), as a copy made by a tool or a person while a clerk is signed on would leave it.

#include "platform/xapi/engine/Sqlite.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace vq::test {

// Writes a database's log back into its file, so that the file alone holds it.
inline void writeLogBack(const QString& file)
{
    xapi::sql::Database db(file, xapi::sql::Database::Mode::ReadWrite);
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// Writes the file `from` over the file `to`, in place; with `itsHeader`, the header's identity
// number is made `to`'s and its change counter far ahead, so that a look at the header alone
// takes it for `to` still.
inline void writeOver(const QString& from, const QString& to, bool itsHeader)
{
    QFile in(from), out(to);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(out.open(QIODevice::ReadWrite));
    QByteArray bytes = in.readAll();
    if (itsHeader) {
        const QByteArray header = out.read(100);
        ASSERT_EQ(header.size(), 100);
        bytes.replace(68, 4, header.mid(68, 4));
        for (int offset : {24, 92}) bytes.replace(offset, 4, QByteArray("\x7f\xff\xff\xff", 4));
    }
    ASSERT_TRUE(out.resize(0));
    ASSERT_TRUE(out.seek(0));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

}  // namespace vq::test
