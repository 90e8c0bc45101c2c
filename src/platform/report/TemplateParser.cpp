/*
 * Turns a report template's XML into a ReportDefinition in a single pass of one QXmlStreamReader,
 * checking every tag, attribute and value strictly and throwing VbError with the file name and
 * reader line on the first fault. run finds the root and calls readReport, which reads styles,
 * parameters and the table, then the bands; each band reads its elements, and a subreport element
 * calls readReport again for its nested report. The style table and default style are state shared
 * across that recursion, saved and restored around each report. Column and parameter names in
 * expressions are resolved to indexes while parsing, so declarations must come before the bands.
 * loadTemplate caches parsed files by absolute path, file time and size.
 */
#include "platform/report/TemplateParser.h"

#include "platform/report/ReportErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>

namespace vq::report {

namespace {

// A named style: every field is optional and falls back to the parent style, then to the
// default style, then to the built-in defaults of FontSpec and Element.
struct StyleSpec {
    // Name of the style this one inherits from, empty for none; readStyle accepts only a parent
    // defined earlier, so chains cannot loop.
    QString parent;
    // An unset field keeps whatever an ancestor or the element's default already set, because
    // applySpec writes only the fields holding a value.
    std::optional<QString> family;
    std::optional<double> size;
    std::optional<bool> bold, italic, underline;
    std::optional<QColor> color;
    std::optional<HAlign> hAlign;
    std::optional<VAlign> vAlign;
};

// The attributes shared by <style>, <staticText> and <textField>; readTextAttributes reads exactly
// these.
const QStringList TextAttributes = {QStringLiteral("fontName"), QStringLiteral("fontSize"), QStringLiteral("bold"),
                                    QStringLiteral("italic"),   QStringLiteral("underline"), QStringLiteral("color"),
                                    QStringLiteral("hAlign"),   QStringLiteral("vAlign")};

// Every read method expects the reader to sit on its start element and leaves it on the matching
// end element, so the reader's position is the parser's only cursor.
class Parser {
public:
    Parser(const QByteArray& xml, const QString& fileName) : reader_(xml), fileName_(fileName) {}

    // Skips prolog, comments and blanks up to the first start element, which must be <report>;
    // after it only non-element content may follow. The top report's default name is the file's
    // complete base name, e.g. "monthly.sales.xml" gives "monthly.sales".
    std::shared_ptr<ReportDefinition> run()
    {
        while (!reader_.atEnd()) {
            reader_.readNext();
            if (reader_.isStartElement()) {
                if (reader_.name() != u"report") fail(QStringLiteral("the root element must be <report>"));
                auto def = readReport(false, 0, QFileInfo(fileName_).completeBaseName());
                while (!reader_.atEnd()) {
                    reader_.readNext();
                    if (reader_.isStartElement()) fail(QStringLiteral("nothing may follow </report>"));
                }
                // A malformed tail such as an unclosed tag shows up only once the loop has reached
                // the end, so the error check follows it.
                if (reader_.hasError()) fail(reader_.errorString());
                return def;
            }
        }
        if (reader_.hasError()) fail(reader_.errorString());
        // fail never returns, so no value is needed after it.
        fail(QStringLiteral("the file holds no <report> element"));
    }

private:
    [[noreturn]] void fail(QString message) const
    {
        while (message.endsWith(u'.')) message.chop(1);
        throw VbError(err::InvalidReport,
                      QStringLiteral("The report file \"%1\" is not a valid report: line %2: %3.")
                          .arg(fileName_)
                          .arg(reader_.lineNumber())
                          .arg(message),
                      QStringLiteral("Report engine"));
    }

    QString elementName() const { return reader_.name().toString(); }

    // Unknown attributes are rejected rather than ignored, so a misspelt one such as "widht" stops
    // the load instead of silently leaving a default.
    void checkAttributes(const QStringList& allowed)
    {
        for (const auto& a : reader_.attributes()) {
            const QString name = a.name().toString();
            if (!allowed.contains(name))
                fail(QStringLiteral("<%1> has no attribute \"%2\"").arg(elementName(), name));
        }
    }

    // These read the attributes of the current token only; once readContent or expectEmpty moves
    // the reader on they find nothing, so each reader method takes its attributes before the
    // content.
    bool has(const char* name) const { return reader_.attributes().hasAttribute(QLatin1String(name)); }
    QString text(const char* name, const QString& fallback = {}) const
    {
        return has(name) ? reader_.attributes().value(QLatin1String(name)).toString() : fallback;
    }

    // A missing attribute gives the fallback, or fails when there is none, which makes the
    // attribute required. A present value, blanks trimmed, must be a number from minimum to
    // 100000: fontSize="0.5" with minimum 1 fails, while a missing margin gives 36.
    double number(const char* name, std::optional<double> fallback, double minimum = 0)
    {
        if (!has(name)) {
            if (!fallback) fail(QStringLiteral("<%1> needs the attribute \"%2\"").arg(elementName(), QLatin1String(name)));
            return *fallback;
        }
        bool ok = false;
        const double v = text(name).trimmed().toDouble(&ok);
        if (!ok || v < minimum || v > 100000)
            fail(QStringLiteral("\"%1\" of <%2> must be a number of at least %3, not \"%4\"")
                     .arg(QLatin1String(name), elementName())
                     .arg(minimum)
                     .arg(text(name)));
        return v;
    }

    // Only the exact words true and false, after trimming, are accepted; "True" or "1" fail. An
    // absent attribute gives nullopt so each caller picks its own default.
    std::optional<bool> flag(const char* name)
    {
        if (!has(name)) return std::nullopt;
        const QString v = text(name).trimmed();
        if (v == u"true") return true;
        if (v == u"false") return false;
        fail(QStringLiteral("\"%1\" of <%2> must be true or false, not \"%3\"").arg(QLatin1String(name), elementName(), v));
    }

    // Accepts only # and six hex digits: "#1A80FF" gives red 26, green 128, blue 255. Colour names
    // and the short #RGB form fail.
    std::optional<QColor> color(const char* name)
    {
        if (!has(name)) return std::nullopt;
        const QString v = text(name).trimmed();
        static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!hex.match(v).hasMatch())
            fail(QStringLiteral("\"%1\" of <%2> must be a colour #RRGGBB, not \"%3\"").arg(QLatin1String(name), elementName(), v));
        return QColor(v.mid(1, 2).toInt(nullptr, 16), v.mid(3, 2).toInt(nullptr, 16), v.mid(5, 2).toInt(nullptr, 16));
    }

    // Matches the trimmed value case-sensitively against the map's keys; the error lists the keys
    // in the map's sorted order, e.g. Center, Left, Right.
    template <class E>
    std::optional<E> choice(const char* name, const std::map<QString, E>& values)
    {
        if (!has(name)) return std::nullopt;
        const QString v = text(name).trimmed();
        auto it = values.find(v);
        if (it == values.end()) {
            QStringList names;
            for (const auto& [k, e] : values) names << k;
            fail(QStringLiteral("\"%1\" of <%2> must be one of %3, not \"%4\"")
                     .arg(QLatin1String(name), elementName(), names.join(QStringLiteral(", ")), v));
        }
        return it->second;
    }

    // Reads the text attributes of a style or an element into `s`.
    void readTextAttributes(StyleSpec& s)
    {
        // Only the attributes present are stored, leaving the rest unset so applySpec keeps
        // inherited values. fontSize, when present, must be at least 1.
        if (has("fontName")) s.family = text("fontName").trimmed();
        if (has("fontSize")) s.size = number("fontSize", 0, 1);
        if (auto b = flag("bold")) s.bold = b;
        if (auto b = flag("italic")) s.italic = b;
        if (auto b = flag("underline")) s.underline = b;
        if (auto c = color("color")) s.color = c;
        // The align words are capitalised; "left" or "center" fail in choice.
        static const std::map<QString, HAlign> h = {
            {QStringLiteral("Left"), HAlign::Left}, {QStringLiteral("Center"), HAlign::Center}, {QStringLiteral("Right"), HAlign::Right}};
        static const std::map<QString, VAlign> v = {
            {QStringLiteral("Top"), VAlign::Top}, {QStringLiteral("Middle"), VAlign::Middle}, {QStringLiteral("Bottom"), VAlign::Bottom}};
        if (auto a = choice("hAlign", h)) s.hAlign = a;
        if (auto a = choice("vAlign", v)) s.vAlign = a;
    }

    // A parent must be defined above its child, which keeps applyStyle's recursion finite. When
    // several styles say isDefault="true", the last one read becomes the default.
    void readStyle()
    {
        checkAttributes(QStringList{QStringLiteral("name"), QStringLiteral("parent"), QStringLiteral("isDefault")} + TextAttributes);
        const QString name = text("name").trimmed();
        if (name.isEmpty()) fail(QStringLiteral("<style> needs a name"));
        if (styles_.contains(name)) fail(QStringLiteral("the style \"%1\" is defined twice").arg(name));
        StyleSpec s;
        s.parent = text("parent").trimmed();
        if (!s.parent.isEmpty() && !styles_.contains(s.parent))
            fail(QStringLiteral("the parent style \"%1\" is not defined above").arg(s.parent));
        readTextAttributes(s);
        if (flag("isDefault").value_or(false)) defaultStyle_ = name;
        styles_.insert(name, s);
        // Called after every attribute has been read, since it moves the reader to the end tag.
        expectEmpty();
    }

    // Applies a style and its ancestors (the oldest first) to an element.
    void applyStyle(const QString& name, Element& e)
    {
        // Recurses to the oldest ancestor first so each child overwrites its parent: a parent with
        // size 12 and a child with only bold gives bold 12 pt. Names arriving here have already
        // been checked against styles_.
        if (name.isEmpty()) return;
        const StyleSpec& s = styles_[name];
        applyStyle(s.parent, e);
        applySpec(s, e);
    }

    static void applySpec(const StyleSpec& s, Element& e)
    {
        if (s.family) e.font.family = *s.family;
        if (s.size) e.font.size = *s.size;
        if (s.bold) e.font.bold = *s.bold;
        if (s.italic) e.font.italic = *s.italic;
        if (s.underline) e.font.underline = *s.underline;
        // A style colour sets the line colour as well as the text colour.
        if (s.color) e.color = e.lineColor = *s.color;
        if (s.hAlign) e.hAlign = *s.hAlign;
        if (s.vAlign) e.vAlign = *s.vAlign;
    }

    // Elements without content: anything but blanks inside is a fault.
    void expectEmpty()
    {
        // The name is taken before reading on, because elementName would then report the child.
        // Comments pass; a document that ends first fails with the reader's error.
        const QString name = elementName();
        while (!reader_.atEnd()) {
            reader_.readNext();
            if (reader_.isEndElement()) return;
            if (reader_.isStartElement()) fail(QStringLiteral("<%1> cannot hold <%2>").arg(name, elementName()));
            if (reader_.isCharacters() && !reader_.isWhitespace()) fail(QStringLiteral("<%1> cannot hold text").arg(name));
        }
        fail(reader_.errorString());
    }

    QString readContent()
    {
        const QString name = elementName();
        // ErrorOnUnexpectedElement turns a child element into a reader error, caught on the next
        // line. Surrounding blanks are trimmed, so "  Total " gives "Total".
        QString content = reader_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (reader_.hasError()) fail(QStringLiteral("<%1> can hold only text (%2)").arg(name, reader_.errorString()));
        return content.trimmed();
    }

    // Reads terms joined by +: quoted text, $F{column}, $P{parameter}, $V{variable} or
    // sum($F{column}). Names become indexes now, so the table and parameters must already be
    // declared. E.g. "Page " + $V{PAGE_NUMBER} gives a Literal term, then a PageNumber term.
    Expression parseExpression(const QString& source, const ReportDefinition& def, const QString& where)
    {
        Expression e;
        e.source = source;
        int i = 0;
        const int n = int(source.size());
        auto skipBlanks = [&] {
            while (i < n && source[i].isSpace()) ++i;
        };
        // Takes everything up to the first }, which is why column and parameter names may not
        // contain }. An empty name such as $F{} passes here and then fails its lookup.
        auto readName = [&](const QString& opener) -> QString {
            if (source.mid(i, opener.size()) != opener)
                fail(QStringLiteral("%1: expected %2 in \"%3\"").arg(where, opener, source));
            i += int(opener.size());
            const int close = int(source.indexOf(u'}', i));
            if (close < 0) fail(QStringLiteral("%1: missing \"}\" in \"%2\"").arg(where, source));
            QString name = source.mid(i, close - i);
            i = close + 1;
            return name;
        };
        auto columnTerm = [&](ExpressionTerm::Kind kind) {
            ExpressionTerm t;
            t.kind = kind;
            t.text = readName(QStringLiteral("$F{"));
            t.index = def.columnIndex(t.text);
            if (t.index < 0)
                fail(QStringLiteral("%1: the report's table has no column \"%2\"").arg(where, t.text));
            // sum() is allowed only over money columns, so sum($F{Name}) on a text column fails at
            // load time.
            if (kind == ExpressionTerm::Kind::Sum && def.columns[t.index].kind != ColumnKind::Money)
                fail(QStringLiteral("%1: sum() needs a money column, \"%2\" is text").arg(where, t.text));
            return t;
        };
        skipBlanks();
        // An all-blank expression fails here, so every Expression has at least one term;
        // givesNumber and the pattern checks read terms.front() on that basis.
        if (i >= n) fail(QStringLiteral("%1: the expression is empty").arg(where));
        while (true) {
            skipBlanks();
            ExpressionTerm t;
            // Inside quotes a doubled quote stands for one: "say ""hi""" gives the text say "hi".
            if (i < n && source[i] == u'"') {
                ++i;
                while (true) {
                    if (i >= n) fail(QStringLiteral("%1: a text in quotes is not closed in \"%2\"").arg(where, source));
                    if (source[i] == u'"') {
                        if (i + 1 < n && source[i + 1] == u'"') {
                            t.text += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    t.text += source[i++];
                }
                t.kind = ExpressionTerm::Kind::Literal;
            } else if (source.mid(i, 3) == u"$F{") {
                t = columnTerm(ExpressionTerm::Kind::Column);
            } else if (source.mid(i, 3) == u"$P{") {
                t.kind = ExpressionTerm::Kind::Parameter;
                t.text = readName(QStringLiteral("$P{"));
                t.index = def.parameterIndex(t.text);
                if (t.index < 0) fail(QStringLiteral("%1: no parameter \"%2\" is declared").arg(where, t.text));
            } else if (source.mid(i, 3) == u"$V{") {
                t.text = readName(QStringLiteral("$V{"));
                if (t.text == u"PAGE_NUMBER") t.kind = ExpressionTerm::Kind::PageNumber;
                else if (t.text == u"PAGE_COUNT") t.kind = ExpressionTerm::Kind::PageCount;
                else if (t.text == u"PRINT_DATE") t.kind = ExpressionTerm::Kind::PrintDate;
                else fail(QStringLiteral("%1: unknown variable \"%2\" (PAGE_NUMBER, PAGE_COUNT, PRINT_DATE)").arg(where, t.text));
            } else if (source.mid(i, 4) == u"sum(") {
                i += 4;
                skipBlanks();
                t = columnTerm(ExpressionTerm::Kind::Sum);
                skipBlanks();
                if (i >= n || source[i] != u')') fail(QStringLiteral("%1: missing \")\" in \"%2\"").arg(where, source));
                ++i;
            } else {
                fail(QStringLiteral("%1: cannot read \"%2\" (expected \"text\", $F{..}, $P{..}, $V{..} or sum($F{..}))")
                         .arg(where, source.mid(i)));
            }
            e.terms.push_back(t);
            skipBlanks();
            if (i >= n) break;
            // Terms must be joined by +, so $F{A} $F{B} fails at the second term.
            if (source[i] != u'+') fail(QStringLiteral("%1: expected \"+\" before \"%2\"").arg(where, source.mid(i)));
            ++i;
        }
        return e;
    }

    // The kind of value a single-term expression gives, for checking its pattern.
    static bool givesNumber(const Expression& e, const ReportDefinition& def)
    {
        // Looks only at the first term, so callers first check that the expression is single.
        // Sums, page number, page count and money columns give numbers; text columns, parameters,
        // literals and the print date do not.
        const auto& t = e.terms.front();
        if (t.kind == ExpressionTerm::Kind::Sum || t.kind == ExpressionTerm::Kind::PageNumber ||
            t.kind == ExpressionTerm::Kind::PageCount)
            return true;
        return t.kind == ExpressionTerm::Kind::Column && def.columns[t.index].kind == ColumnKind::Money;
    }

    // The allowed attributes depend on the tag; then come the box, printWhen, style, the kind's
    // own attributes and finally its content, which leaves the reader on the end tag. The box must
    // fit its band to within 0.01 pt: x 500 plus width 77 in a 576-wide band gives 577 and fails.
    Element readElement(ReportDefinition& def, double bandWidth, double bandHeight, bool inSubreport)
    {
        Element e;
        // Taken before any content is read, so it is the line of the start tag.
        e.sourceLine = int(reader_.lineNumber());
        const QString tag = elementName();
        QStringList allowed = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"), QStringLiteral("height"),
                               QStringLiteral("name"), QStringLiteral("printWhen"), QStringLiteral("removeLineWhenBlank")};
        const bool textual = tag == u"staticText" || tag == u"textField";
        if (textual) allowed << QStringLiteral("style") << TextAttributes;
        if (tag == u"textField") allowed << QStringLiteral("pattern") << QStringLiteral("stretch");
        if (tag == u"staticText") allowed << QStringLiteral("stretch");
        if (tag == u"line" || tag == u"rectangle")
            allowed << QStringLiteral("lineWidth") << QStringLiteral("lineStyle") << QStringLiteral("color");
        if (tag == u"rectangle") allowed << QStringLiteral("fill") << QStringLiteral("radius");
        if (tag == u"image") allowed << QStringLiteral("source") << QStringLiteral("scale");
        // The kind is found before checkAttributes, so an unknown tag is reported as a tag rather
        // than through its attributes.
        if (tag == u"staticText") e.kind = ElementKind::StaticText;
        else if (tag == u"textField") e.kind = ElementKind::TextField;
        else if (tag == u"line") e.kind = ElementKind::Line;
        else if (tag == u"rectangle") e.kind = ElementKind::Rectangle;
        else if (tag == u"image") e.kind = ElementKind::Image;
        else if (tag == u"subreport") e.kind = ElementKind::Subreport;
        else fail(QStringLiteral("a band cannot hold <%1>").arg(tag));
        checkAttributes(allowed);

        e.name = text("name").trimmed();
        const double x = number("x", std::nullopt), y = number("y", std::nullopt);
        const double w = number("width", std::nullopt), h = number("height", std::nullopt);
        e.box = QRectF(x, y, w, h);
        // Lets a box ending exactly on the edge pass when its sum carries rounding, as 0.1 + 0.2
        // does.
        constexpr double slack = 0.01;
        if (x + w > bandWidth + slack)
            fail(QStringLiteral("<%1> reaches past the right edge of its band (x + width = %2, band width %3)")
                     .arg(tag).arg(x + w).arg(bandWidth));
        if (y + h > bandHeight + slack)
            fail(QStringLiteral("<%1> reaches past the bottom of its band (y + height = %2, band height %3)")
                     .arg(tag).arg(y + h).arg(bandHeight));
        e.removeLineWhenBlank = flag("removeLineWhenBlank").value_or(false);
        // Parsed before readContent moves the reader on; it may name any declared column or
        // parameter.
        if (has("printWhen")) e.printWhen = parseExpression(text("printWhen"), def, QStringLiteral("printWhen of <%1>").arg(tag));

        if (textual) {
            // A named style must exist. Without one the default style applies, and with no default
            // applyStyle does nothing. Inline attributes come last and override the style: style
            // size 12 with fontSize="8" gives 8.
            const QString style = text("style").trimmed();
            if (!style.isEmpty() && !styles_.contains(style)) fail(QStringLiteral("no style \"%1\" is defined").arg(style));
            applyStyle(style.isEmpty() ? defaultStyle_ : style, e);
            StyleSpec inline_;
            readTextAttributes(inline_);
            applySpec(inline_, e);
            e.stretch = flag("stretch").value_or(false);
        }
        switch (e.kind) {
        case ElementKind::StaticText: e.text = readContent(); break;
        case ElementKind::TextField: {
            const QString where = QStringLiteral("<textField>");
            // Read before readContent, which leaves the start tag and its attributes behind.
            const QString pattern = text("pattern");
            e.expression = parseExpression(readContent(), def, where);
            if (!pattern.isEmpty()) {
                QString error;
                e.pattern = Pattern::parse(pattern, &error);
                if (!e.pattern) fail(QStringLiteral("%1: %2").arg(where, error));
                // A malformed pattern is reported before this check, since it is parsed first.
                if (!e.expression.isSingle()) fail(QStringLiteral("%1: a pattern applies to a single value, not to a joined text").arg(where));
                const auto kind = e.expression.terms.front().kind;
                // A date pattern fails on any number-giving term; a number pattern fails only on
                // the print date, so it is accepted here on text columns and parameters.
                if (!e.pattern->isNumber() && givesNumber(e.expression, def))
                    fail(QStringLiteral("%1: the date pattern \"%2\" cannot show a number").arg(where, pattern));
                if (e.pattern->isNumber() && kind == ExpressionTerm::Kind::PrintDate)
                    fail(QStringLiteral("%1: the number pattern \"%2\" cannot show a date").arg(where, pattern));
            }
            break;
        }
        case ElementKind::Line:
        case ElementKind::Rectangle: {
            e.lineWidth = number("lineWidth", 0.5);
            static const std::map<QString, Qt::PenStyle> styles = {
                {QStringLiteral("Solid"), Qt::SolidLine}, {QStringLiteral("Dashed"), Qt::DashLine}, {QStringLiteral("Dotted"), Qt::DotLine}};
            e.lineStyle = choice("lineStyle", styles).value_or(Qt::SolidLine);
            // Lines and rectangles take no style, so their colour comes only from their own color
            // attribute, black by default.
            e.lineColor = color("color").value_or(Qt::black);
            if (e.kind == ElementKind::Rectangle) {
                // An invalid QColor means the rectangle is not filled.
                e.fill = color("fill").value_or(QColor());
                e.radius = number("radius", 0);
            }
            expectEmpty();
            break;
        }
        case ElementKind::Image: {
            const QString source = text("source").trimmed();
            if (source.isEmpty()) fail(QStringLiteral("<image> needs a source"));
            // The source is resolved against the template's folder, so "logo.png" is looked for
            // beside the template; an absolute source is kept as it is. The image is loaded once,
            // at parse time, into the element.
            const QString path = QFileInfo(fileName_).dir().filePath(source);
            if (!e.image.load(path)) fail(QStringLiteral("the image \"%1\" cannot be read").arg(path));
            static const std::map<QString, bool> scales = {{QStringLiteral("keep"), true}, {QStringLiteral("stretch"), false}};
            e.keepAspect = choice("scale", scales).value_or(true);
            expectEmpty();
            break;
        }
        case ElementKind::Subreport: {
            // Nesting is one level deep: readBand passes the inner report's isSubreport flag down
            // as inSubreport.
            if (inSubreport) fail(QStringLiteral("a subreport cannot hold another subreport"));
            bool found = false;
            while (!reader_.atEnd()) {
                reader_.readNext();
                if (reader_.isEndElement()) break;
                if (reader_.isCharacters() && !reader_.isWhitespace()) fail(QStringLiteral("<subreport> cannot hold text"));
                if (reader_.isStartElement()) {
                    if (reader_.name() != u"report" || found) fail(QStringLiteral("<subreport> holds exactly one <report>"));
                    // The nested report takes the element's width as its page width and the
                    // element's name as its default name.
                    e.subreport = readReport(true, w, e.name);
                    found = true;
                }
            }
            if (!found) fail(QStringLiteral("<subreport> holds exactly one <report>"));
            break;
        }
        }
        return e;
    }

    // Elements are checked against the report's content width and this band's own height; def is
    // passed down so that expressions can resolve columns and parameters.
    Band readBand(ReportDefinition& def, BandType type)
    {
        checkAttributes({QStringLiteral("height")});
        Band band;
        band.type = type;
        band.height = number("height", std::nullopt);
        while (!reader_.atEnd()) {
            reader_.readNext();
            if (reader_.isEndElement()) return band;
            if (reader_.isCharacters() && !reader_.isWhitespace()) fail(QStringLiteral("a band cannot hold text"));
            // Every child start tag is read as an element; readElement rejects tags that are not
            // elements.
            if (reader_.isStartElement())
                band.elements.push_back(readElement(def, def.contentWidth(), band.height, def.isSubreport));
        }
        // Reached only when the document ends inside the band.
        fail(reader_.errorString());
    }

    // Column names are kept untrimmed, unlike parameter names; duplicates and names containing }
    // fail, and each column needs a type of text or money. A <table> without a name is called
    // "Table".
    void readTable(ReportDefinition& def)
    {
        checkAttributes({QStringLiteral("name")});
        // tableName is null until a table is read; readReport uses the same test to require the
        // table before the first band.
        if (!def.tableName.isNull()) fail(QStringLiteral("a report has one <table>"));
        def.tableName = text("name", QStringLiteral("Table")).trimmed();
        while (!reader_.atEnd()) {
            reader_.readNext();
            if (reader_.isEndElement()) break;
            if (reader_.isCharacters() && !reader_.isWhitespace()) fail(QStringLiteral("<table> cannot hold text"));
            if (!reader_.isStartElement()) continue;
            if (reader_.name() != u"column") fail(QStringLiteral("<table> holds only <column> elements"));
            checkAttributes({QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("optional")});
            TableColumn c;
            c.name = text("name");
            if (c.name.isEmpty() || c.name.contains(u'}')) fail(QStringLiteral("a column needs a name without \"}\""));
            if (def.columnIndex(c.name) >= 0) fail(QStringLiteral("the column \"%1\" is declared twice").arg(c.name));
            static const std::map<QString, ColumnKind> kinds = {{QStringLiteral("text"), ColumnKind::Text},
                                                                {QStringLiteral("money"), ColumnKind::Money}};
            auto kind = choice("type", kinds);
            if (!kind) fail(QStringLiteral("the column \"%1\" needs a type (text or money)").arg(c.name));
            c.kind = *kind;
            c.optional = flag("optional").value_or(false);
            def.columns.push_back(c);
            expectEmpty();
        }
        // A table must declare at least one column.
        if (def.columns.empty()) fail(QStringLiteral("<table> declares no column"));
    }

    // Reads one <report>, at top level or inside a <subreport>. A subreport takes only a name; its
    // page is the element's width, with no margins, and grows with its content. Styles, parameters
    // and the table must come before every band, the table is required, and each band type may
    // appear once, in any order.
    std::shared_ptr<ReportDefinition> readReport(bool subreport, double width, const QString& defaultName)
    {
        auto def = std::make_shared<ReportDefinition>();
        def->fileName = fileName_;
        def->isSubreport = subreport;
        const QStringList page = {QStringLiteral("pageWidth"),   QStringLiteral("pageHeight"), QStringLiteral("leftMargin"),
                                  QStringLiteral("rightMargin"), QStringLiteral("topMargin"),  QStringLiteral("bottomMargin")};
        checkAttributes(subreport ? QStringList{QStringLiteral("name")} : QStringList{QStringLiteral("name")} + page);
        def->name = text("name", defaultName).trimmed();
        if (subreport) {
            def->pageWidth = width;
            def->leftMargin = def->rightMargin = def->topMargin = def->bottomMargin = 0;
            def->autoHeight = true;
        } else {
            def->pageWidth = number("pageWidth", std::nullopt, 36);
            // "auto" makes a single page as tall as its content; any other value must be a number
            // of at least 36.
            if (text("pageHeight").trimmed() == u"auto") def->autoHeight = true;
            else def->pageHeight = number("pageHeight", std::nullopt, 36);
            def->leftMargin = number("leftMargin", 36);
            def->rightMargin = number("rightMargin", 36);
            def->topMargin = number("topMargin", 36);
            def->bottomMargin = number("bottomMargin", 36);
            // pageWidth 100 with both margins at 36 leaves 28 and fails.
            if (def->contentWidth() < 36) fail(QStringLiteral("the margins leave less than half an inch of width"));
        }
        // A subreport sees the styles of its report and may add its own.
        const auto outerStyles = styles_;
        const QString outerDefault = defaultStyle_;
        int lastBand = -1;
        while (!reader_.atEnd()) {
            reader_.readNext();
            if (reader_.isEndElement()) break;
            if (reader_.isCharacters() && !reader_.isWhitespace()) fail(QStringLiteral("<report> cannot hold text"));
            if (!reader_.isStartElement()) continue;
            const QString tag = elementName();
            const bool bandsStarted = lastBand >= 0;
            // These may be mixed in any order among themselves, but once a band has been read each
            // of them fails.
            if (tag == u"style" || tag == u"parameter" || tag == u"table") {
                if (bandsStarted) fail(QStringLiteral("<%1> must come before the bands").arg(tag));
                if (tag == u"style") readStyle();
                else if (tag == u"table") readTable(*def);
                else {
                    checkAttributes({QStringLiteral("name"), QStringLiteral("default")});
                    Parameter p{text("name").trimmed(), text("default")};
                    if (p.name.isEmpty() || p.name.contains(u'}')) fail(QStringLiteral("a parameter needs a name without \"}\""));
                    if (def->parameterIndex(p.name) >= 0) fail(QStringLiteral("the parameter \"%1\" is declared twice").arg(p.name));
                    def->parameters.push_back(p);
                    expectEmpty();
                }
                continue;
            }
            int type = -1;
            // The accepted band tags are exactly the names bandTypeName gives.
            for (int b = 0; b < BandCount; ++b)
                if (tag == bandTypeName(static_cast<BandType>(b))) type = b;
            if (type < 0) fail(QStringLiteral("<report> cannot hold <%1>").arg(tag));
            const auto bandType = static_cast<BandType>(type);
            // A subreport has no page of its own, so page headers and footers are refused.
            if (subreport && (bandType == BandType::PageHeader || bandType == BandType::PageFooter))
                fail(QStringLiteral("a subreport has no <%1>").arg(tag));
            if (def->tableName.isNull()) fail(QStringLiteral("<table> must come before the bands"));
            if (def->bands[type]) fail(QStringLiteral("<%1> appears twice").arg(tag));
            def->bands[type] = readBand(*def, bandType);
            lastBand = type;
        }
        if (def->tableName.isNull()) fail(QStringLiteral("the report declares no <table>"));
        // On a fixed page the page and column headers and footers must leave room: a 792 pt page
        // with 36 pt margins leaves 720, so such bands totalling 720 or more fail.
        if (!def->autoHeight) {
            double fixed = 0;
            for (BandType t : {BandType::PageHeader, BandType::ColumnHeader, BandType::ColumnFooter, BandType::PageFooter})
                if (const Band* b = def->band(t)) fixed += b->height;
            if (fixed >= def->pageHeight - def->topMargin - def->bottomMargin)
                fail(QStringLiteral("the page and column headers and footers leave no room for the details"));
        }
        // Drops the styles and default a subreport added, so the outer report's later elements see
        // only their own; a failure skips this, but the exception ends the whole parse.
        styles_ = outerStyles;
        defaultStyle_ = outerDefault;
        return def;
    }

    QXmlStreamReader reader_;
    QString fileName_;
    QHash<QString, StyleSpec> styles_;
    QString defaultStyle_;
};

// A file's change stamp: both the time and the size must match before a parsed definition is
// reused.
struct CacheEntry {
    QDateTime modified;
    qint64 size = 0;
    std::shared_ptr<const ReportDefinition> definition;
};

}  // namespace

// Parses XML already in memory; fileName appears in messages and anchors image sources. Either
// returns a definition or throws VbError.
std::shared_ptr<const ReportDefinition> parseTemplate(const QByteArray& xml, const QString& fileName)
{
    return Parser(xml, fileName).run();
}

// The cache is a function-level static keyed by absolute path, so two spellings of one path share
// an entry. A failed parse throws before the insert, leaving any earlier entry in place.
std::shared_ptr<const ReportDefinition> loadTemplate(const QString& path)
{
    static QHash<QString, CacheEntry> cache;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw VbError(err::ReportNotFound, QStringLiteral("The report file \"%1\" could not be found.").arg(path),
                      QStringLiteral("Report engine"));
    const QString key = info.absoluteFilePath();
    auto it = cache.find(key);
    // An unchanged file returns the same shared definition, so every caller that loads it shares
    // one const parse.
    if (it != cache.end() && it->modified == info.lastModified() && it->size == info.size()) return it->definition;

    QFile file(key);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(err::InvalidReport,
                      QStringLiteral("The report file \"%1\" cannot be read: %2.").arg(path, file.errorString()),
                      QStringLiteral("Report engine"));
    // The path as given, not the absolute key, goes into messages and anchors relative image
    // sources.
    auto definition = parseTemplate(file.readAll(), path);
    cache.insert(key, CacheEntry{info.lastModified(), info.size(), definition});
    return definition;
}

}  // namespace vq::report
