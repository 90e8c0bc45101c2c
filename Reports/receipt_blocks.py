"""Building blocks of the receipt templates: the report table of each transaction type, XML
helpers, and the company, customer, payment, line, total and signature blocks that every style
shares. Used by generate_templates.py."""


from dataclasses import dataclass, field
from xml.sax.saxutils import escape, quoteattr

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


# What was received, in the currency received and (text, where it differs) the customer's.
RECEIVED = [("Customer Currency", "text"), ("Receipt Currency", "text"), ("Amount Received", "money"),
            ("Customer Amount Received", "text")]
CLAIMS = [("Advance Credit Claims", "text")]

RECEIPT_COLUMNS = ([("Invoice Number", "text"), ("Invoice Description", "text"),
                    ("Receipt Amount", "money"), ("Discount Taken", "money"),
                    ("Total Amount Remitted", "money"), ("Total Amount Applied", "money"),
                    ("Total Discount Amount", "money"), ("Receipt Number", "text"),
                    ("Receipt Date", "text")]
                   + text_columns(CUSTOMER) + text_columns(COMPANY)
                   + [("Payor Name", "text"), ("Customer ID", "text"), ("Payment Type", "text"),
                      ("Net Balance", "money"), ("User ID", "text"), ("Batch Number", "text"),
                      ("Entry Number", "text")]
                   + RECEIVED + [("Unapplied Amount", "money")] + CLAIMS
                   + [("Payment Kind", "text")])

PREPAY_COLUMNS = ([("Apply Prepayment To", "text"), ("Description", "text"),
                   ("Prepayment Number", "text"), ("Amount Applied", "money"),
                   ("Receipt Number", "text"), ("Receipt Date", "text")]
                  + text_columns(CUSTOMER) + text_columns(COMPANY)
                  + text_columns(["Payor Name", "Customer ID", "Payment Type", "User ID",
                                  "Batch Number", "Entry Number"])
                  + RECEIVED + CLAIMS)

UNAPPLIED_COLUMNS = ([("Unapplied Cash Doc Num", "text"), ("Amount Applied", "money"),
                      ("Receipt Number", "text"), ("Receipt Date", "text")]
                     + text_columns(CUSTOMER) + text_columns(COMPANY)
                     + text_columns(["Payor Name", "Customer ID", "Payment Type", "Description",
                                     "User ID", "Batch Number", "Entry Number"])
                     + RECEIVED + CLAIMS)

# The ten tax columns exist only on AR 5.4A and 5.5A: optional, so one template serves both.
MISC_COLUMNS = ([("Distribution Code", "text"), ("Account Number", "text"),
                 ("GL Description", "text"), ("Distribution Amount", "money"),
                 ("Receipt Amount", "money"), ("Receipt Number", "text"), ("Receipt Date", "text")]
                + text_columns(COMPANY)
                + text_columns(["Payor Name", "Payment Type", "User ID", "Batch Number",
                                "Entry Number", "Receipt Currency"])
                + [(f"Tax Authority {i}", "text?") for i in range(1, 6)]
                + [(f"Tax Amount {i}", "money?") for i in range(1, 6)])


def cur(expr, currency="Customer Currency"):
    """An amount followed by its currency: "1,025.64 USD"."""
    return f'{expr} + " " + $F{{{currency}}}'


RECEIPT_CUR = "Receipt Currency"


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
    kind_note: str | None           # what kind of payment this is, under the heading
    customer: bool                  # has the customer columns
    lines: list                     # the full table
    short_lines: list               # document and amount for narrow copies
    line_note: str | None           # a second, wrapping line under a row (narrow copies)
    totals: list                    # (label, expression, printWhen) above the amount received
    received: str                   # the amount received
    received_label: str = "Amount Received"
    extra_rows: list = field(default_factory=list)  # (label, expression) under the payment facts
    # The amount received in the customer's currency, printed beside it where it differs.
    received_note: str | None = "$F{Customer Amount Received}"
    claims: bool = True             # has the advance-credit claims
    # The column that states the kind of payment by what the entry did, printed instead of a
    # fixed kind_note.
    kind_column: str | None = None


TYPES = [
    TransactionType(
        prefix="Receipt", columns=RECEIPT_COLUMNS, heading="RECEIPT",
        kind_note=None, kind_column="Payment Kind", customer=True,
        # The three amounts with room for the largest the ERP holds at a legible size.
        lines=[LineColumn("Invoice No.", "$F{Invoice Number}", 0.15),
               LineColumn("Description", "$F{Invoice Description}", 0.28, stretch=True),
               LineColumn("Discount", cur("$F{Discount Taken}"), 0.19, "Right", when="$F{Discount Taken}"),
               LineColumn("Amount Applied", cur("$F{Receipt Amount}"), 0.19, "Right", when="$F{Receipt Amount}"),
               LineColumn("Account Balance", cur("$F{Net Balance}"), 0.19, "Right")],
        short_lines=[LineColumn("Invoice", "$F{Invoice Number}", 0.55),
                     LineColumn("Applied", cur("$F{Receipt Amount}"), 0.45, "Right", when="$F{Receipt Amount}")],
        line_note="$F{Invoice Description}",
        totals=[("Total Applied", cur("$F{Total Amount Applied}"), None),
                ("Discount Taken", cur("$F{Total Discount Amount}"), "$F{Total Discount Amount}"),
                ("Kept on Account", cur("$F{Unapplied Amount}"), "$F{Unapplied Amount}")],
        received=cur("$F{Amount Received}", RECEIPT_CUR)),
    TransactionType(
        prefix="PrePay_Receipt", columns=PREPAY_COLUMNS, heading="RECEIPT",
        kind_note="Prepayment", customer=True,
        lines=[LineColumn("Prepayment No.", "$F{Prepayment Number}", 0.20),
               LineColumn("Applies To", "$F{Apply Prepayment To}", 0.20),
               LineColumn("Description", "$F{Description}", 0.42, stretch=True),
               LineColumn("Amount", cur("$F{Amount Applied}"), 0.18, "Right")],
        short_lines=[LineColumn("Prepayment", "$F{Prepayment Number}", 0.55),
                     LineColumn("Amount", cur("$F{Amount Applied}"), 0.45, "Right")],
        line_note='"Applies to " + $F{Apply Prepayment To} + "  " + $F{Description}',
        totals=[],
        received=cur("$F{Amount Received}", RECEIPT_CUR)),
    TransactionType(
        prefix="UnAppCash_Receipt", columns=UNAPPLIED_COLUMNS, heading="RECEIPT",
        kind_note="Payment on account", customer=True,
        lines=[LineColumn("Document No.", "$F{Unapplied Cash Doc Num}", 0.22),
               LineColumn("Description", "$F{Description}", 0.60, stretch=True),
               LineColumn("Amount", cur("$F{Amount Applied}", RECEIPT_CUR), 0.18, "Right")],
        short_lines=[LineColumn("Document", "$F{Unapplied Cash Doc Num}", 0.55),
                     LineColumn("Amount", cur("$F{Amount Applied}", RECEIPT_CUR), 0.45, "Right")],
        line_note="$F{Description}",
        totals=[],
        received=cur("$F{Amount Received}", RECEIPT_CUR)),
    TransactionType(
        prefix="Misc_Receipt", columns=MISC_COLUMNS, heading="RECEIPT",
        kind_note="Miscellaneous receipt", customer=False,
        lines=[LineColumn("Code", "$F{Distribution Code}", 0.12),
               LineColumn("Account", "$F{Account Number}", 0.20),
               LineColumn("Description", "$F{GL Description}", 0.50, stretch=True),
               LineColumn("Amount", cur("$F{Distribution Amount}", RECEIPT_CUR), 0.18, "Right")],
        short_lines=[LineColumn("Code / Account", '$F{Distribution Code} + "  " + $F{Account Number}', 0.6),
                     LineColumn("Amount", cur("$F{Distribution Amount}", RECEIPT_CUR), 0.4, "Right")],
        line_note="$F{GL Description}",
        totals=[("Distribution Total", cur("sum($F{Distribution Amount})", RECEIPT_CUR), None)]
        + [(f'"Tax " + $F{{Tax Authority {i}}}', cur(f"sum($F{{Tax Amount {i}}})", RECEIPT_CUR),
            f"$F{{Tax Authority {i}}}") for i in range(1, 6)],
        received=cur("$F{Receipt Amount}", RECEIPT_CUR), received_note=None, claims=False),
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


def kind_note(t, x, y, w, h, style, **a):
    """What kind of payment this is, under the heading: the type's fixed text, or the column that
    says what the entry did ("Payment on account" for a receipt that applies nothing), wrapping
    where its longest wording is wider than the style gives it."""
    if t.kind_column:
        return field_(x, y, w, h, f"$F{{{t.kind_column}}}", style, stretch=True, **a)
    return static(x, y, w, h, t.kind_note, style, **a)


def receipt_facts(t, x, y, w, copy=None):
    """Heading, copy label and the receipt's number, date, batch and entry, right-aligned."""
    els = [static(x, y, w, 20, t.heading, "Heading", hAlign="Right")]
    if copy:
        els.append(static(x, y + 21, w, 9, copy, "Copy", hAlign="Right"))
    else:
        els.append(kind_note(t, x, y + 21, w, 9, "Small", hAlign="Right"))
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
    vw = min(112, w * 0.5)  # the amounts, with their currency
    lw = w - vw
    for label, expr, when in t.totals:
        label_el = (field_(x, ly, lw - 6, 11, label, "Normal", hAlign="Right", printWhen=when,
                           removeLineWhenBlank=True)
                    if label.startswith('"') else static(x, ly, lw - 6, 11, label, hAlign="Right",
                                                         printWhen=when, removeLineWhenBlank=when and True))
        els += [label_el,
                field_(x + lw, ly, vw, 11, expr, hAlign="Right", printWhen=when,
                       removeLineWhenBlank=when and True)]
        ly += 12
    box_h = 22 if big else 16
    els += [rect(x, ly + 2, w, box_h, lineWidth=0, fill=ACCENT_LIGHT),
            static(x + 6, ly + 2, lw - 12, box_h, t.received_label.upper(), "Label", hAlign="Right",
                   vAlign="Middle"),
            field_(x + lw - 4, ly + 2, vw, box_h, t.received, "Big" if big else "Strong", hAlign="Right",
                   vAlign="Middle")]
    box_y = ly + 2
    ly += 2 + box_h
    ly += 1
    els += received_notes(t, x, ly, w)
    return els, ly - y + 22, box_y - y


def received_notes(t, x, y, w):
    """Under the amount received: the same amount in the customer's currency where it differs,
    and the advance credits the receipt claims (both give their lines back when blank)."""
    els = []
    if t.received_note:
        els.append(field_(x, y, w - 4, 10, '"Customer\'s currency: " + ' + t.received_note, "Small",
                          hAlign="Right", printWhen=t.received_note, removeLineWhenBlank=True))
    if t.claims:
        els.append(field_(x, y + 11, w - 4, 10, '"Advance credits claimed: " + $F{Advance Credit Claims}', "Small",
                          hAlign="Right", stretch=True, printWhen="$F{Advance Credit Claims}",
                          removeLineWhenBlank=True))
    return els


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
            # the number takes what the date leaves: a made-up "0005-001-20261214" fits whole
            field_(62, 13, w - 62 - 92, 11, "$F{Receipt Number}", "Strong"),
            field_(w - 92, 13, 92, 11, "$F{Receipt Date}", hAlign="Right"),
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
