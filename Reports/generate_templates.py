#!/usr/bin/env python3
"""Writes the 24 receipt templates of this folder (Receipt_2P.rpt ... Misc_Receipt_C3.rpt).

The templates are plain XML in the program's report format (docs/report-templates.md) and may be
edited by hand; this script keeps the shipped ones consistent: the same company, customer,
payment, line and total blocks in every style, and in every file exactly the report table that
the printing code fills for its transaction type. The blocks are in receipt_blocks.py;
change them or the styles here and run

    python3 Reports/generate_templates.py

to rewrite all 24 files. The custom styles (C1 to C3) are starting points that a business may
reshape for its own stationery.
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep Reports/ free of caches

from receipt_blocks import (ACCENT, ACCENT_LIGHT, TYPES, band, bottom_of, column_header,
                            company_block, cur, customer_block, detail_row, field_, full_receipt_bands, kind_note,
                            line, panel_receipt_bands, payment_block, perforation, receipt_facts,
                            rect, report, short_receipt_bands, signature_block, static, subreport,
                            table, totals_and_signature, totals_block)

HERE = Path(__file__).resolve().parent


# --------------------------------------------------------------------------------------------
# The six styles.

LETTER = dict(pageWidth=612, pageHeight=792)


def style_2p(t):
    """Two copies of the receipt on Letter paper, split at the middle: customer copy, file copy."""
    w = 540
    panel = 366
    copy1 = subreport(0, 0, w, panel, "CustomerCopy", table(t.prefix, t.columns, "    "),
                      full_receipt_bands(t, w, "CUSTOMER COPY", "    "))
    copy2 = subreport(0, 392, w, panel - 2, "FileCopy", table(t.prefix, t.columns, "    "),
                      full_receipt_bands(t, w, "FILE COPY", "    "))
    title = band("title", 756, [copy1] + perforation(378, w) + [copy2])
    page = dict(LETTER, leftMargin=36, rightMargin=36, topMargin=18, bottomMargin=18)
    return report(f"{t.prefix}_2P", page, table(t.prefix, t.columns), [title])


def style_3p(t):
    """Three panels on Letter paper: the receipt itself on top, then a customer copy and a file
    copy with the lines."""
    w = 540
    els, _ = company_block(0, 0, 260)
    facts, _ = receipt_facts(t, 280, 0, 260)
    els += facts
    els.append(line(0, 74, w, 0, lineWidth=1, color=ACCENT))
    els.append(static(0, 84, 120, 9, "RECEIVED FROM", "Label"))
    els.append(field_(0, 95, 300, 15, "$F{Customer Name}" if t.customer else "$F{Payor Name}", "Big"))
    if t.customer:
        els.append(field_(0, 111, 300, 11,
                          '$F{Customer Address1} + "  " + $F{Customer City} + ", " + $F{Customer State} + "  " + $F{Customer Postal}'))
    els += [rect(330, 84, 210, 38, lineWidth=0, fill=ACCENT_LIGHT, radius=3),
            static(340, 88, 190, 9, "THE SUM OF", "Label"),
            field_(340, 99, 190, 20, t.received, "Heading", hAlign="Right", fontSize=15, color="#222222")]
    if t.received_note:
        els.append(field_(330, 123, 210, 9, '"Customer\'s currency: " + ' + t.received_note, "Small",
                          hAlign="Right", printWhen=t.received_note))
    pay, _ = payment_block(t, 0, 134, 300)
    els += pay
    sig, _ = signature_block(330, 172, 210, thanks=False)
    els += sig
    els.append(static(0, 214, w, 10, "Thank you for your payment. Please keep this receipt for your records.", "Small",
                      hAlign="Center"))
    els += perforation(246, w)
    copy2 = subreport(0, 260, w, 230, "CustomerCopy", table(t.prefix, t.columns, "    "),
                      panel_receipt_bands(t, w, "CUSTOMER COPY", "    "))
    els.append(copy2)
    els += perforation(498, w)
    copy3 = subreport(0, 512, w, 230, "FileCopy", table(t.prefix, t.columns, "    "),
                      panel_receipt_bands(t, w, "FILE COPY", "    "))
    els.append(copy3)
    page = dict(LETTER, leftMargin=36, rightMargin=36, topMargin=18, bottomMargin=18)
    return report(f"{t.prefix}_3P", page, table(t.prefix, t.columns), [band("title", 756, els)])


def style_4i(t):
    """The 4-inch paper roll: one narrow page as long as the receipt, with a store copy after
    the tear line."""
    w = 264
    els = [field_(0, 0, w, 15, "$F{Company Name}", "Company", hAlign="Center", fontSize=11),
           field_(0, 16, w, 10, "$F{Company Address}", "Small", hAlign="Center"),
           field_(0, 26, w, 10, '$F{Company City} + ", " + $F{Company State} + "  " + $F{Company Postal}',
                  "Small", hAlign="Center"),
           line(0, 41, w, 0, lineWidth=0.5, lineStyle="Dashed"),
           static(0, 46, w, 18, t.heading, "Heading", hAlign="Center", fontSize=14),
           kind_note(t, 0, 64, w, 10, "Small", hAlign="Center")]
    y = 80
    for label, expr in [("Receipt No.", "$F{Receipt Number}"), ("Date", "$F{Receipt Date}"),
                        ("Batch / Entry", '$F{Batch Number} + " / " + $F{Entry Number}'),
                        ("Payment", "$F{Payment Type}")]:
        els += [static(0, y, 80, 11, label, "Small"), field_(80, y, w - 80, 11, expr, hAlign="Right")]
        y += 11
    y += 4
    els.append(line(0, y, w, 0, lineWidth=0.5, lineStyle="Dashed"))
    y += 5
    cust, ch = customer_block(t, 0, y, w)
    els += cust
    y += ch
    if t.customer:
        els += [static(0, y, 80, 11, "Customer No.", "Small"), field_(80, y, w - 80, 11, "$F{Customer ID}", hAlign="Right"),
                static(0, y + 11, 80, 11, "Payer", "Small"), field_(80, y + 11, w - 80, 11, "$F{Payor Name}", hAlign="Right")]
        y += 22
    y += 6
    head = [line(0, 0, w, 0, lineWidth=0.5),
            static(0, 2, w * 0.6, 10, t.short_lines[0].label.upper(), "Label"),
            static(w * 0.6, 2, w * 0.4, 10, t.short_lines[1].label.upper(), "Label", hAlign="Right"),
            line(0, 13, w, 0, lineWidth=0.5)]
    detail = [field_(0, 2, w * 0.6, 11, t.short_lines[0].expr, "Strong"),
              field_(w * 0.6, 2, w * 0.4, 11, t.short_lines[1].expr, hAlign="Right", printWhen=t.short_lines[1].when),
              field_(8, 13, w - 8, 10, t.line_note, "Small", stretch=True, removeLineWhenBlank=True,
                     printWhen=t.line_note)]
    if t.prefix == "Receipt":
        detail += [field_(8, 23, w * 0.5 - 8, 10, cur('"Discount " + $F{Discount Taken}'), "Small",
                          printWhen="$F{Discount Taken}"),
                   field_(w * 0.5, 23, w * 0.5, 10, cur('"Account balance " + $F{Net Balance}'), "Small",
                          hAlign="Right")]
    detail_h = max(bottom_of(e) for e in detail) + 2
    tot, th, _ = totals_block(t, 0, 6, w)
    summary = [line(0, 2, w, 0, lineWidth=0.5)] + tot
    sy = 6 + th + 28
    sig, sh = signature_block(0, sy, w)
    summary += sig
    sy += sh + 10
    summary += [line(0, sy, w, 0, lineWidth=0.5, lineStyle="Dashed", color="#8A939E"),
                static(0, sy + 2, w, 9, "\u2702  tear here  \u2702", "Small", hAlign="Center")]
    sy += 16
    store = subreport(0, sy, w, 60, "StoreCopy", table(t.prefix, t.columns, "    "),
                      short_receipt_bands(t, w, "STORE COPY", "    "))
    summary.append(store)
    sy += 60
    page = dict(pageWidth=288, pageHeight="auto", leftMargin=12, rightMargin=12, topMargin=12, bottomMargin=18)
    bands = [band("title", y, els), band("columnHeader", 15, head), band("detail", detail_h, detail),
             band("summary", sy, summary)]
    return report(f"{t.prefix}_4I", page, table(t.prefix, t.columns), bands)


def facts_strip(x, y, w):
    """Receipt number, date, batch and entry side by side in three columns."""
    rows = [("RECEIPT NO.", "$F{Receipt Number}", 0.34), ("DATE", "$F{Receipt Date}", 0.40),
            ("BATCH / ENTRY", '$F{Batch Number} + " / " + $F{Entry Number}', 0.26)]
    els = []
    cx = x
    for label, expr, share in rows:
        cw = w * share
        els += [static(cx, y, cw - 8, 9, label, "Label"),
                field_(cx, y + 10, cw - 8, 13, expr, "Strong", fontSize=9.5)]
        cx += cw
    return els, 24


def page_header_block(t, w):
    els, h1 = company_block(0, 0, w * 0.5)
    facts, h2 = receipt_facts(t, w * 0.5, 0, w * 0.5)
    els += facts
    y = max(h1, h2) + 6
    els.append(line(0, y, w, 0, lineWidth=1, color=ACCENT))
    y += 8
    cust, ch = customer_block(t, 0, y, w * 0.5 - 10)
    pay, ph = payment_block(t, w * 0.5 + 10, y, w * 0.5 - 10)
    els += cust + pay
    return els, y + max(ch, ph) + 10


def style_c1(t):
    """Custom 1: a single receipt on a full Letter page; headers repeat on every page."""
    w = 504
    head, hh = page_header_block(t, w)
    summary, sh = totals_and_signature(t, w, top=8)
    footer = [line(0, 4, w, 0, lineWidth=0.5, color="#C8CED6"),
              field_(0, 8, w * 0.6, 10, '$F{Company Name} + "  \u00b7  Receipt " + $F{Receipt Number}', "Small"),
              field_(w * 0.6, 8, w * 0.4, 10, '"Page " + $V{PAGE_NUMBER} + " of " + $V{PAGE_COUNT}', "Small",
                     hAlign="Right")]
    page = dict(LETTER, leftMargin=54, rightMargin=54, topMargin=54, bottomMargin=54)
    bands = [band("pageHeader", hh, head), band("columnHeader", 15, column_header(t, 0, w)),
             band("detail", 13, detail_row(t, 0, w)), band("pageFooter", 20, footer),
             band("summary", sh, summary)]
    return report(f"{t.prefix}_C1", page, table(t.prefix, t.columns), bands)


def style_c2(t):
    """Custom 2: a compact receipt on a half-letter sheet (5.5 x 8.5 inches)."""
    w = 340
    els, _ = company_block(0, 0, w * 0.65)
    els += [static(w * 0.65, 0, w * 0.35, 20, t.heading, "Heading", hAlign="Right"),
            kind_note(t, w * 0.65, 21, w * 0.35, 9, "Small", hAlign="Right")]
    strip, fh = facts_strip(0, 46, w)
    els += strip
    y = 46 + fh + 4
    els.append(line(0, y, w, 0, lineWidth=1, color=ACCENT))
    y += 8
    cust, ch = customer_block(t, 0, y, w)
    els += cust
    y += ch + 6
    pay, ph = payment_block(t, 0, y, w)
    els += pay
    y += ph + 8
    tot, th, _ = totals_block(t, w * 0.3, 8, w * 0.7)
    sig, sh = signature_block(0, 8 + th + 28, w)
    footer = [field_(0, 4, w, 9, '"Page " + $V{PAGE_NUMBER} + " of " + $V{PAGE_COUNT}', "Small", hAlign="Center")]
    page = dict(pageWidth=396, pageHeight=612, leftMargin=28, rightMargin=28, topMargin=32, bottomMargin=28)
    bands = [band("title", y, els), band("columnHeader", 15, column_header(t, 0, w, 15, t.short_lines)),
             band("detail", None, detail_4col_compact(t, w)), band("pageFooter", 14, footer),
             band("summary", 8 + th + 28 + sh + 4, tot + sig)]
    return report(f"{t.prefix}_C2", page, table(t.prefix, t.columns), bands, scale=0.95)


def detail_4col_compact(t, w):
    els = detail_row(t, 0, w, 13, t.short_lines, rule=False)
    els.append(field_(8, 13, w - 8, 10, t.line_note, "Small", stretch=True, removeLineWhenBlank=True,
                      printWhen=t.line_note))
    els.append(line(0, 25, w, 0, lineWidth=0.25, color="#C8CED6"))
    return els


def style_c3(t):
    """Custom 3: an A4 receipt with a coloured banner, for businesses outside North America."""
    w = 511
    els = [rect(0, 0, w, 56, lineWidth=0, fill=ACCENT),
           field_(14, 10, w * 0.6, 18, "$F{Company Name}", "Company", color="#FFFFFF", fontSize=15),
           field_(14, 30, w * 0.6, 10, '$F{Company Address} + ", " + $F{Company City} + ", " + $F{Company State} + "  " + $F{Company Postal}',
                  "Small", color="#FFFFFF"),
           static(w * 0.6, 12, w * 0.4 - 14, 22, t.heading, "Heading", color="#FFFFFF", hAlign="Right", fontSize=20),
           kind_note(t, w * 0.6, 36, w * 0.4 - 14, 10, "Small", color="#FFFFFF", hAlign="Right")]
    y = 70
    strip, fh = facts_strip(0, y, w)
    els += strip
    y += fh + 8
    els.append(line(0, y, w, 0, lineWidth=0.5, color="#C8CED6"))
    y += 8
    cust, ch = customer_block(t, 0, y, w * 0.5 - 10)
    pay, ph = payment_block(t, w * 0.5 + 10, y, w * 0.5 - 10)
    els += cust + pay
    y += max(ch, ph) + 12
    summary, sh = totals_and_signature(t, w, top=8)
    footer = [field_(0, 4, w * 0.5, 9, '"Printed " + $V{PRINT_DATE}', "Small"),
              field_(w * 0.5, 4, w * 0.5, 9, '"Page " + $V{PAGE_NUMBER} + " of " + $V{PAGE_COUNT}', "Small",
                     hAlign="Right")]
    page = dict(pageWidth=595, pageHeight=842, leftMargin=42, rightMargin=42, topMargin=40, bottomMargin=40)
    bands = [band("title", y, els), band("columnHeader", 15, column_header(t, 0, w)),
             band("detail", 13, detail_row(t, 0, w)), band("pageFooter", 16, footer),
             band("summary", sh, summary)]
    return report(f"{t.prefix}_C3", page, table(t.prefix, t.columns), bands)


STYLES = {"2P": style_2p, "3P": style_3p, "4I": style_4i, "C1": style_c1, "C2": style_c2, "C3": style_c3}


def main():
    for t in TYPES:
        for suffix, make in STYLES.items():
            path = HERE / f"{t.prefix}_{suffix}.rpt"
            path.write_text(make(t), encoding="utf-8")
    print(f"wrote {len(TYPES) * len(STYLES)} templates to {HERE}")


if __name__ == "__main__":
    main()
