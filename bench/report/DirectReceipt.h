#pragma once
// The 2-panel receipt drawn by hand with QPainter, straight from the report table: the yardstick
// the report engine is measured against. It draws what Receipt_2P.rpt draws (two copies of the
// receipt with company, receipt facts, customer, payment, lines, totals and signature).

#include "platform/report/Recordset.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace vq::bench {

// Draws one Letter page (or more when the lines do not fit) for the table's rows.
void drawReceipt2P(QPainter& painter, QPagedPaintDevice& device, const report::TableData& table, bool firstPageOfJob);

}  // namespace vq::bench
