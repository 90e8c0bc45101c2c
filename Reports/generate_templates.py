#!/usr/bin/env python3
"""Writes the 24 receipt templates of this folder (Receipt_2P.rpt ... Misc_Receipt_C3.rpt).

The templates are plain XML in the program's report format (docs/report-templates.md) and may be
edited by hand; this script keeps the shipped ones consistent: the same company, customer,
payment, line and total blocks in every style, and in every file exactly the report table that
the printing code fills for its transaction type. Change the blocks here and run

    python3 Reports/generate_templates.py

to rewrite all 24 files. The custom styles (C1 to C3) are starting points that a business may
reshape for its own stationery.
"""

from dataclasses import dataclass, field
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

HERE = Path(__file__).resolve().parent

ACCENT = "#1F3A5F"
ACCENT_LIGHT = "#E8EEF5"
GREY = "#5A6470"

# --------------------------------------------------------------------------------------------
# The report table of each transaction type: column names, kinds and order as the printing code
# appends them.

CUSTOMER = ["Customer Name", "Customer Address1", "Customer Address2", "Customer Address3",
            "Customer Address4", "Customer City", "Customer State", "Customer Postal"]
COMPANY = ["Company Name", "Company Address", "Company City", "Company State", "Company Postal"]


def text_columns(names):
    return [(n, "text") for n in names]


RECEIPT_COLUMNS = ([("Invoice Number", "text"), ("Invoice Description", "text"),
                    ("Receipt Amount", "money"), ("Discount Taken", "money"),
                    ("Total Amount Remitted", "money"), ("Total Amount Applied", "money"),
                    ("Total Discount Amount", "money"), ("Receipt Number", "text"),
                    ("Receipt Date", "text")]
                   + text_columns(CUSTOMER) + text_columns(COMPANY)
                   + [("Payor Name", "text"), ("Customer ID", "text"), ("Payment Type", "text"),
                      ("Net Balance", "money"), ("User ID", "text"), ("Batch Number", "text"),
                      ("Entry Number", "text")])

PREPAY_COLUMNS = ([("Apply Prepayment To", "text"), ("Description", "text"),
                   ("Prepayment Number", "text"), ("Amount Applied", "money"),
                   ("Receipt Number", "text"), ("Receipt Date", "text")]
                  + text_columns(CUSTOMER) + text_columns(COMPANY)
                  + text_columns(["Payor Name", "Customer ID", "Payment Type", "User ID",
                                  "Batch Number", "Entry Number"]))

UNAPPLIED_COLUMNS = ([("Unapplied Cash Doc Num", "text"), ("Amount Applied", "money"),
                      ("Receipt Number", "text"), ("Receipt Date", "text")]
                     + text_columns(CUSTOMER) + text_columns(COMPANY)
                     + text_columns(["Payor Name", "Customer ID", "Payment Type", "Description",
                                     "User ID", "Batch Number", "Entry Number"]))

# The ten tax columns exist only on AR 5.4A and 5.5A: optional, so one template serves both.
MISC_COLUMNS = ([("Distribution Code", "text"), ("Account Number", "text"),
                 ("GL Description", "text"), ("Distribution Amount", "money"),
                 ("Receipt Amount", "money"), ("Receipt Number", "text"), ("Receipt Date", "text")]
                + text_columns(COMPANY)
                + text_columns(["Payor Name", "Payment Type", "User ID", "Batch Number",
                                "Entry Number"])
                + [(f"Tax Authority {i}", "text?") for i in range(1, 6)]
                + [(f"Tax Amount {i}", "money?") for i in range(1, 6)])


@dataclass
class LineColumn:
    label: str
    expr: str
    share: float          # part of the table's width
    align: str = "Left"
    stretch: bool = False
    when: str | None = None   # printed only when this is not blank


@dataclass
class TransactionType:
    prefix: str
    columns: list
    heading: str
    kind_note: str                  # what kind of payment this is, under the heading
    customer: bool                  # has the customer columns
    lines: list                     # the full table
    short_lines: list               # document and amount for narrow copies
    line_note: str | None           # a second, wrapping line under a row (narrow copies)
    totals: list                    # (label, expression, printWhen) above the amount received
    received: str                   # the amount received
    received_label: str = "Amount Received"
    extra_rows: list = field(default_factory=list)  # (label, expression) under the payment facts


TYPES = [
    TransactionType(
        prefix="Receipt", columns=RECEIPT_COLUMNS, heading="RECEIPT",
        kind_note="Payment applied to invoices", customer=True,
        lines=[LineColumn("Invoice No.", "$F{Invoice Number}", 0.17),
               LineColumn("Description", "$F{Invoice Description}", 0.35, stretch=True),
               LineColumn("Discount", "$F{Discount Taken}", 0.14, "Right", when="$F{Discount Taken}"),
               LineColumn("Amount Applied", "$F{Receipt Amount}", 0.17, "Right"),
               LineColumn("Balance Due", "$F{Net Balance}", 0.17, "Right")],
        short_lines=[LineColumn("Invoice", "$F{Invoice Number}", 0.55),
                     LineColumn("Applied", "$F{Receipt Amount}", 0.45, "Right")],
        line_note="$F{Invoice Description}",
        totals=[("Total Applied", "$F{Total Amount Applied}", None),
                ("Discount Taken", "$F{Total Discount Amount}", None)],
        received="$F{Total Amount Remitted}"),
    TransactionType(
        prefix="PrePay_Receipt", columns=PREPAY_COLUMNS, heading="RECEIPT",
        kind_note="Prepayment", customer=True,
        lines=[LineColumn("Prepayment No.", "$F{Prepayment Number}", 0.20),
               LineColumn("Applies To", "$F{Apply Prepayment To}", 0.20),
               LineColumn("Description", "$F{Description}", 0.42, stretch=True),
               LineColumn("Amount", "$F{Amount Applied}", 0.18, "Right")],
        short_lines=[LineColumn("Prepayment", "$F{Prepayment Number}", 0.55),
                     LineColumn("Amount", "$F{Amount Applied}", 0.45, "Right")],
        line_note='"Applies to " + $F{Apply Prepayment To} + "  " + $F{Description}',
        totals=[],
        received="$F{Amount Applied}"),
    TransactionType(
        prefix="UnAppCash_Receipt", columns=UNAPPLIED_COLUMNS, heading="RECEIPT",
        kind_note="Payment on account", customer=True,
        lines=[LineColumn("Document No.", "$F{Unapplied Cash Doc Num}", 0.22),
               LineColumn("Description", "$F{Description}", 0.60, stretch=True),
               LineColumn("Amount", "$F{Amount Applied}", 0.18, "Right")],
        short_lines=[LineColumn("Document", "$F{Unapplied Cash Doc Num}", 0.55),
                     LineColumn("Amount", "$F{Amount Applied}", 0.45, "Right")],
        line_note="$F{Description}",
        totals=[],
        received="$F{Amount Applied}"),
    TransactionType(
        prefix="Misc_Receipt", columns=MISC_COLUMNS, heading="RECEIPT",
        kind_note="Miscellaneous receipt", customer=False,
        lines=[LineColumn("Code", "$F{Distribution Code}", 0.12),
               LineColumn("Account", "$F{Account Number}", 0.20),
               LineColumn("Description", "$F{GL Description}", 0.50, stretch=True),
               LineColumn("Amount", "$F{Distribution Amount}", 0.18, "Right")],
        short_lines=[LineColumn("Code / Account", '$F{Distribution Code} + "  " + $F{Account Number}', 0.65),
                     LineColumn("Amount", "$F{Distribution Amount}", 0.35, "Right")],
        line_note="$F{GL Description}",
        totals=[("Distribution Total", "sum($F{Distribution Amount})", None)]
        + [(f'"Tax " + $F{{Tax Authority {i}}}', f"sum($F{{Tax Amount {i}}})",
            f"$F{{Tax Authority {i}}}") for i in range(1, 6)],
        received="$F{Receipt Amount}"),
]

# --------------------------------------------------------------------------------------------
# XML building.


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def attrs(**a):
    out = []
    for k, v in a.items():
        if v is None or v is False:
            continue
        if v is True:
            v = "true"
        if isinstance(v, float):
            v = fmt(v)
        out.append(f"{k}={quoteattr(str(v))}")
    return " ".join(out)


def static(x, y, w, h, text, style="Normal", **a):
    return f'<staticText {attrs(x=x, y=y, width=w, height=h, style=style, **a)}>{escape(text)}</staticText>'


def field_(x, y, w, h, expr, style="Normal", **a):
    return f'<textField {attrs(x=x, y=y, width=w, height=h, style=style, **a)}>{escape(expr)}</textField>'


def line(x, y, w, h=0, **a):
    return f'<line {attrs(x=x, y=y, width=w, height=h, **a)}/>'


def rect(x, y, w, h, **a):
    return f'<rectangle {attrs(x=x, y=y, width=w, height=h, **a)}/>'


def band(tag, height, elements, indent="  "):
    if height is None:
        height = max([bottom_of(e) for e in elements] + [0])
    inner = "\n".join(f"{indent}  {e}" for e in elements)
    return f'{indent}<{tag} height="{fmt(height)}">\n{inner}\n{indent}</{tag}>'


def bottom_of(element):
    import re
    m = re.search(r'\by="([\d.]+)".*?\bheight="([\d.]+)"', element)
    return float(m.group(1)) + float(m.group(2)) if m else 0


def table(name, columns, indent="  "):
    rows = []
    for n, kind in columns:
        optional = kind.endswith("?")
        rows.append(f'{indent}  <column {attrs(name=n, type=kind.rstrip("?"), optional=optional)}/>')
    return f'{indent}<table name="{name}">\n' + "\n".join(rows) + f"\n{indent}</table>"


def styles(scale=1.0):
    s = scale
    return "\n".join([
        f'  <style name="Normal" isDefault="true" fontName="DejaVu Sans" fontSize="{fmt(8.5 * s)}" color="#222222"/>',
        f'  <style name="Small" parent="Normal" fontSize="{fmt(7 * s)}" color="{GREY}"/>',
        f'  <style name="Label" parent="Normal" fontSize="{fmt(6.5 * s)}" bold="true" color="{GREY}"/>',
        f'  <style name="Strong" parent="Normal" bold="true"/>',
        f'  <style name="Company" parent="Normal" fontSize="{fmt(13 * s)}" bold="true" color="{ACCENT}"/>',
        f'  <style name="Heading" parent="Normal" fontSize="{fmt(17 * s)}" bold="true" color="{ACCENT}"/>',
        f'  <style name="ColumnHead" parent="Normal" fontSize="{fmt(7 * s)}" bold="true" color="#FFFFFF" vAlign="Middle"/>',
        f'  <style name="Big" parent="Normal" fontSize="{fmt(12 * s)}" bold="true"/>',
        f'  <style name="Copy" parent="Normal" fontSize="{fmt(7 * s)}" bold="true" color="{ACCENT}"/>',
    ])


def report(name, page, table_xml, bands_xml, scale=1.0):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<!-- Receipt template of Vequant; format: docs/report-templates.md. -->\n'
            f'<report {attrs(name=name, **page)}>\n{styles(scale)}\n{table_xml}\n'
            + "\n".join(bands_xml) + "\n</report>\n")


def subreport(x, y, w, h, name, table_xml, bands_xml):
    inner = "\n".join(["    " + l for l in ("\n".join([table_xml] + bands_xml)).split("\n")])
    return (f'<subreport {attrs(x=x, y=y, width=w, height=h, name=name)}>\n'
            f'      <report name="{name}">\n{inner}\n      </report>\n    </subreport>')


# --------------------------------------------------------------------------------------------
# Blocks shared by the styles. Each returns (elements, height) for a block at (x, y) of width w.


def company_block(x, y, w, align="Left"):
    return [
        field_(x, y, w, 16, "$F{Company Name}", "Company", hAlign=align),
        field_(x, y + 17, w, 11, "$F{Company Address}", hAlign=align),
        field_(x, y + 28, w, 11, '$F{Company City} + ", " + $F{Company State} + "  " + $F{Company Postal}',
               hAlign=align),
    ], 39


def receipt_facts(t, x, y, w, copy=None):
    """Heading, copy label and the receipt's number, date, batch and entry, right-aligned."""
    els = [static(x, y, w, 20, t.heading, "Heading", hAlign="Right")]
    if copy:
        els.append(static(x, y + 21, w, 9, copy, "Copy", hAlign="Right"))
    else:
        els.append(static(x, y + 21, w, 9, t.kind_note, "Small", hAlign="Right"))
    rows = [("Receipt No.", "$F{Receipt Number}"), ("Date", "$F{Receipt Date}"),
            ("Batch / Entry", '$F{Batch Number} + " / " + $F{Entry Number}')]
    ly = y + 33
    lw = 62
    for label, expr in rows:
        els.append(static(x + w - 200, ly + 1, lw, 9, label, "Label", hAlign="Right"))
        els.append(field_(x + w - 130, ly, 130, 11, expr, "Strong" if label == "Receipt No." else "Normal",
                          hAlign="Right"))
        ly += 12
    return els, ly - y


def customer_block(t, x, y, w):
    """Who paid: the customer with address, or the payer of a miscellaneous receipt."""
    els = [static(x, y, w, 9, "RECEIVED FROM", "Label")]
    if not t.customer:
        els += [field_(x, y + 11, w, 12, "$F{Payor Name}", "Strong")]
        return els, 24
    rows = ["$F{Customer Address1}", "$F{Customer Address2}", "$F{Customer Address3}",
            "$F{Customer Address4}"]
    els.append(field_(x, y + 11, w, 12, "$F{Customer Name}", "Strong"))
    ly = y + 23
    for r in rows:
        els.append(field_(x, ly, w, 11, r, removeLineWhenBlank=True))
        ly += 11
    els.append(field_(x, ly, w, 11,
                      '$F{Customer City} + ", " + $F{Customer State} + "  " + $F{Customer Postal}'))
    ly += 11
    return els, ly - y


def payment_block(t, x, y, w):
    """Payment type, payer and customer number as label/value rows."""
    rows = [("PAYMENT TYPE", "$F{Payment Type}")]
    if t.customer:
        rows += [("PAYER", "$F{Payor Name}"), ("CUSTOMER NO.", "$F{Customer ID}")]
    rows += t.extra_rows
    els = []
    ly = y
    for label, expr in rows:
        els.append(static(x, ly + 1, 72, 9, label, "Label"))
        els.append(field_(x + 74, ly, w - 74, 11, expr))
        ly += 12
    return els, ly - y


def column_header(t, x, w, height=15, columns=None):
    columns = columns or t.lines
    els = [rect(x, 0, w, height, lineWidth=0, fill=ACCENT)]
    cx = x
    for c in columns:
        cw = round(w * c.share, 2)
        els.append(static(cx + 4, 0, cw - 8, height, c.label.upper(), "ColumnHead", hAlign=c.align))
        cx += cw
    return els


def detail_row(t, x, w, height=13, columns=None, rule=True):
    columns = columns or t.lines
    els = []
    cx = x
    for c in columns:
        cw = round(w * c.share, 2)
        els.append(field_(cx + 4, 1, cw - 8, 11, c.expr, hAlign=c.align, stretch=c.stretch or None,
                          printWhen=c.when))
        cx += cw
    if rule:
        els.append(line(x, height, w, 0, lineWidth=0.25, color="#C8CED6"))
    return els


def totals_block(t, x, y, w, big=True):
    """Totals on the right: the type's own totals, then the amount received in a box."""
    els = []
    ly = y
    lw = w - 90
    for label, expr, when in t.totals:
        label_el = (field_(x, ly, lw - 6, 11, label, "Normal", hAlign="Right", printWhen=when,
                           removeLineWhenBlank=True)
                    if label.startswith('"') else static(x, ly, lw - 6, 11, label, hAlign="Right",
                                                         printWhen=when, removeLineWhenBlank=when and True))
        els += [label_el,
                field_(x + lw, ly, 90, 11, expr, hAlign="Right", printWhen=when,
                       removeLineWhenBlank=when and True)]
        ly += 12
    box_h = 22 if big else 16
    els += [rect(x, ly + 2, w, box_h, lineWidth=0, fill=ACCENT_LIGHT),
            static(x + 6, ly + 2, lw - 12, box_h, t.received_label.upper(), "Label", hAlign="Right",
                   vAlign="Middle"),
            field_(x + lw, ly + 2, 86, box_h, t.received, "Big" if big else "Strong", hAlign="Right",
                   vAlign="Middle")]
    box_y = ly + 2
    ly += 2 + box_h
    return els, ly - y, box_y - y


def signature_block(x, y, w, thanks=True):
    """A signature line with the clerk's user ID under it; y is the line's height."""
    els = [line(x, y, w, 0, lineWidth=0.5, color="#222222"),
           static(x, y + 2, 90, 9, "RECEIVED BY", "Label"),
           field_(x + 90, y + 2, w - 90, 9, "$F{User ID}", "Small", hAlign="Right")]
    h = 12
    if thanks:
        els.append(static(x, y + 14, w, 10, "Thank you for your payment.", "Small"))
        h = 24
    return els, h


def totals_and_signature(t, w, top=6, share=0.45, big=True):
    """The totals on the right, the signature on the left level with the amount received (so
    that total rows left blank can give their lines back)."""
    tot, th, box_y = totals_block(t, w * (1 - share), top, w * share, big)
    sig, sh = signature_block(0, top + box_y + 10, w * 0.4)
    return tot + sig, max(top + th, top + box_y + 10 + sh) + 6


# --------------------------------------------------------------------------------------------
# A full receipt as a subreport (the copies of the vouchers) or as the bands of a page.


def full_receipt_bands(t, w, copy=None, indent="  "):
    """title / columnHeader / detail / summary of a complete receipt of width w."""
    els, h1 = company_block(0, 0, w * 0.5)
    facts, h2 = receipt_facts(t, w * 0.5, 0, w * 0.5, copy)
    els += facts
    y = max(h1, h2) + 6
    els.append(line(0, y, w, 0, lineWidth=1, color=ACCENT))
    y += 8
    cust, ch = customer_block(t, 0, y, w * 0.5 - 10)
    pay, ph = payment_block(t, w * 0.5 + 10, y, w * 0.5 - 10)
    els += cust + pay
    y += max(ch, ph) + 10
    bands = [band("title", y, els, indent),
             band("columnHeader", 15, column_header(t, 0, w), indent),
             band("detail", 13, detail_row(t, 0, w), indent)]
    summary, sh = totals_and_signature(t, w)
    bands.append(band("summary", sh, summary, indent))
    return bands


def short_receipt_bands(t, w, copy, indent="  "):
    """A compact copy: one heading row, the lines with document and amount, the total."""
    head = [field_(0, 0, w * 0.5, 12, "$F{Company Name}", "Strong"),
            static(w * 0.5, 0, w * 0.5, 10, copy, "Copy", hAlign="Right"),
            static(0, 14, 60, 9, "RECEIPT NO.", "Label"),
            field_(62, 13, w * 0.5 - 62, 11, "$F{Receipt Number}", "Strong"),
            field_(w * 0.5, 13, w * 0.5, 11, "$F{Receipt Date}", hAlign="Right"),
            static(0, 26, 60, 9, "FROM", "Label"),
            field_(62, 25, w - 62, 11, "$F{Customer Name}" if t.customer else "$F{Payor Name}"),
            static(0, 38, 60, 9, "PAYMENT", "Label"),
            field_(62, 37, w - 62, 11, '$F{Payment Type} + "   Batch " + $F{Batch Number} + " / Entry " + $F{Entry Number}')]
    bands = [band("title", 52, head, indent),
             band("columnHeader", 13, column_header(t, 0, w, 13, t.short_lines), indent),
             band("detail", 13, detail_row(t, 0, w, 13, t.short_lines), indent)]
    tot, th, _ = totals_block(t, w * 0.3, 4, w * 0.7, big=False)
    bands.append(band("summary", th + 6, tot, indent))
    return bands


def panel_receipt_bands(t, w, copy, indent="  "):
    """A copy for a 3-panel voucher: heading, the full line table, the total."""
    c2, c3 = 210, 380   # the second and third columns of the heading
    head = [field_(0, 0, w * 0.6, 14, "$F{Company Name}", "Strong", fontSize=10),
            static(w * 0.6, 0, w * 0.4, 10, copy, "Copy", hAlign="Right"),
            static(0, 17, 62, 9, "RECEIPT NO.", "Label"),
            field_(64, 16, c2 - 74, 11, "$F{Receipt Number}", "Strong"),
            static(c2, 17, 30, 9, "DATE", "Label"),
            field_(c2 + 32, 16, c3 - c2 - 40, 11, "$F{Receipt Date}"),
            static(c3, 17, 60, 9, "BATCH/ENTRY", "Label"),
            field_(c3 + 62, 16, w - c3 - 62, 11, '$F{Batch Number} + " / " + $F{Entry Number}'),
            static(0, 30, 62, 9, "RECEIVED FROM", "Label"),
            field_(64, 29, c3 - 74, 11,
                   '$F{Customer Name} + "  (" + $F{Customer ID} + ")"' if t.customer else "$F{Payor Name}"),
            static(c3, 30, 60, 9, "PAYMENT", "Label"),
            field_(c3 + 62, 29, w - c3 - 62, 11, "$F{Payment Type}")]
    bands = [band("title", 46, head, indent),
             band("columnHeader", 14, column_header(t, 0, w, 14), indent),
             band("detail", 13, detail_row(t, 0, w), indent)]
    tot, th, _ = totals_block(t, w * 0.55, 4, w * 0.45, big=False)
    bands.append(band("summary", th + 6, tot, indent))
    return bands


def perforation(y, w, text="Detach here"):
    """A dashed line with a note under it; what lies below starts 14 points lower."""
    return [line(0, y, w, 0, lineWidth=0.5, lineStyle="Dashed", color="#8A939E"),
            static(w / 2 - 60, y + 2, 120, 9, "\u2702 " + text, "Small", hAlign="Center", fontSize=6.5)]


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
           static(0, 64, w, 10, t.kind_note, "Small", hAlign="Center")]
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
              field_(w * 0.6, 2, w * 0.4, 11, t.short_lines[1].expr, hAlign="Right"),
              field_(8, 13, w - 8, 10, t.line_note, "Small", stretch=True, removeLineWhenBlank=True,
                     printWhen=t.line_note)]
    if t.prefix == "Receipt":
        detail += [field_(8, 23, w * 0.5 - 8, 10, '"Discount " + $F{Discount Taken}', "Small",
                          printWhen="$F{Discount Taken}"),
                   field_(w * 0.5, 23, w * 0.5, 10, '"Balance due " + $F{Net Balance}', "Small", hAlign="Right")]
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
            static(w * 0.65, 21, w * 0.35, 9, t.kind_note, "Small", hAlign="Right")]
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
           static(w * 0.6, 36, w * 0.4 - 14, 10, t.kind_note, "Small", color="#FFFFFF", hAlign="Right")]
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
