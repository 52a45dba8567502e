// Draws the program's pictures from the icon sources in svg/ as the manifest pictures.tsv lists them:
// unit, tool and equipment tiles and window icons as BMP, menu and application icons as PNG.
//
//   render_pictures MANIFEST SVGDIR OUTDIR   writes every file of the manifest into OUTDIR
//   render_pictures --check MANIFEST DIR     checks that DIR holds every file, each of its size
//
// Badges are drawn from our own paths, never from fonts, so a build gives the same bytes everywhere.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QSvgRenderer>
#include <QTextStream>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// Both modes start from readManifest, which turns the table into checked Picture rows or reports a
// fault and gives nothing. Rendering then takes each row in turn: the icon source is read,
// renderPicture paints tile, icon and badge plates in whole-pixel coordinates, and the result is
// encoded by bmpBytes or as PNG; an svg row is passed on byte for byte. Checking reads the
// finished files back and compares them with the same rows, so checkBmp must accept exactly the
// header layout that bmpBytes writes. No state is shared between pictures. Errors go to stderr
// through fail, and the functions hand failure up as return values that become the exit code.
struct Picture {
    QString file;
    QString icon;  // svg base name; empty for none
    int rotation;  // degrees, from an "@90" suffix
    // Background and ink may be invalid colours when the row is an svg copy, because such a row is
    // never painted.
    QColor background;
    QColor ink;
    QString frame;  // tile, slot or none
    // At least 8 x 8 for a painted picture. For an svg copy the column is not checked, so the size
    // may be invalid.
    QSize size;
    // Digit strings or names from kSymbols, in manifest order; the first plate drawn is the
    // rightmost.
    QStringList badges;
};

// The names the manifest may use as symbol badges. symbolPath needs a branch for each of them: a
// name it does not know yields an empty path, and the badge would be blank without any error.
const QStringList kSymbols{"plus", "star", "crown", "travel", "renegade", "horns", "heavy", "minus", "question"};

// Only prints; the caller still has to return its own failure value.
void fail(const QString &message)
{
    std::fprintf(stderr, "render_pictures: %s\n", qPrintable(message));
}

// The emptiness test matters because all_of is true for an empty range, and an empty badge would
// otherwise count as a number.
bool isNumber(const QString &badge)
{
    return !badge.isEmpty() && std::all_of(badge.begin(), badge.end(), [](QChar c) { return c.isDigit(); });
}

// All or nothing: the first bad row ends the reading with a message naming file and line, and
// nullopt means that the message has already been printed. A returned list is never empty and
// holds no file name twice.
std::optional<std::vector<Picture>> readManifest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(path + ": " + file.errorString());
        return std::nullopt;
    }
    std::vector<Picture> pictures;
    bool headerSeen = false;
    int lineNo = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Counted before comments and blank lines are skipped, so that messages give the line
        // number an editor shows.
        ++lineNo;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const auto where = QStringLiteral("%1:%2: ").arg(path).arg(lineNo);
        const QStringList f = line.split('\t');
        // Checked before the header is skipped, so the header row needs seven columns too, and
        // f[0] to f[6] exist for everything below.
        if (f.size() != 7) {
            fail(where + "expected 7 tab-separated columns");
            return std::nullopt;
        }
        // The first line that is neither blank nor a comment is dropped as the header whatever it
        // says; a manifest without one would lose its first picture.
        if (!headerSeen) {  // the column names
            headerSeen = true;
            continue;
        }
        Picture p;
        p.file = f[0];
        // "name@90" splits into the name and 90. Without a suffix the list has one element and the
        // rotation is 0, as it is when the suffix is not a number.
        QStringList icon = f[1].split('@');
        p.icon = icon[0] == "-" ? QString() : icon[0];
        p.rotation = icon.size() > 1 ? icon[1].toInt() : 0;
        p.background = QColor::fromString(f[2]);
        p.ink = QColor::fromString(f[3]);
        p.frame = f[4];
        // Anything but two parts leaves the size at QSize's invalid default of -1 x -1, which the
        // minimum size test below then refuses.
        const QStringList wh = f[5].split('x');
        if (wh.size() == 2)
            p.size = QSize(wh[0].toInt(), wh[1].toInt());
        if (f[6] != "-")
            p.badges = f[6].split(',');

        // An svg copy skips the colour and size tests but still needs an icon, a valid frame word
        // and known badges.
        const bool svgCopy = p.file.endsWith(".svg");
        QString error;
        // The chain keeps the first fault it meets. A slash is refused because the name is
        // appended to the output directory as it stands. The size limit keeps the drawing area
        // positive: at 8 x 8 with a frame the border is 1 and the padding 2, which leaves an icon
        // 4 pixels wide.
        if (p.file.isEmpty() || p.file.contains('/'))
            error = "bad file name";
        else if (std::any_of(pictures.begin(), pictures.end(), [&](const Picture &q) { return q.file == p.file; }))
            error = "file listed twice: " + p.file;
        else if (!p.file.endsWith(".bmp") && !p.file.endsWith(".png") && !svgCopy)
            error = "file must end in .bmp, .png or .svg";
        else if (svgCopy && p.icon.isEmpty())
            error = "an svg copy needs an icon";
        else if (!svgCopy && (!p.background.isValid() || !p.ink.isValid()))
            error = "bad colour";
        else if (!svgCopy && (p.size.width() < 8 || p.size.height() < 8))
            error = "bad size " + f[5];
        else if (p.frame != "tile" && p.frame != "slot" && p.frame != "none")
            error = "frame must be tile, slot or none";
        // Runs after the chain, so an unknown badge replaces an earlier message, and with several
        // unknown ones the last is reported.
        for (const QString &b : p.badges)
            if (!isNumber(b) && !kSymbols.contains(b))
                error = "unknown badge " + b;
        if (!error.isEmpty()) {
            fail(where + error);
            return std::nullopt;
        }
        pictures.push_back(p);
    }
    if (pictures.empty()) {
        fail(path + ": no pictures listed");
        return std::nullopt;
    }
    return pictures;
}

// --- badges -------------------------------------------------------------------------------------------

// A symbol in the unit square, filled in ink.
QPainterPath symbolPath(const QString &name)
{
    QPainterPath path;
    // With the default odd-even rule, overlapping parts would cancel out; the two bars of the plus
    // would leave a hole where they cross.
    path.setFillRule(Qt::WindingFill);
    // Turns a line into the outline of its stroke, so that open shapes can be filled in one go
    // like the polygons. Widths are in unit-square terms and grow with the badge.
    auto stroke = [&path](const QPainterPath &line, qreal width) {
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::FlatCap);
        path.addPath(stroker.createStroke(line));
    };
    auto polygon = [&path](std::initializer_list<QPointF> points) { path.addPolygon(QPolygonF(points)); };
    if (name == "plus") {
        path.addRect(0.38, 0.08, 0.24, 0.84);
        path.addRect(0.08, 0.38, 0.84, 0.24);
    } else if (name == "minus") {
        path.addRect(0.08, 0.38, 0.84, 0.24);
    } else if (name == "star") {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten points alternate between the outer radius 0.5 and the inner 0.2. The -0.5 starts
            // at the top, since y grows downwards: i = 0 gives (0.5, 0.05). The centre lies at
            // 0.55 because the lower tips reach only to about 0.95, which balances the star in the
            // square.
            const qreal r = i % 2 ? 0.2 : 0.5, a = std::numbers::pi * (i / 5.0 - 0.5);
            star << QPointF(0.5 + r * std::cos(a), 0.55 + r * std::sin(a));
        }
        path.addPolygon(star);
    } else if (name == "crown") {
        polygon({{0.05, 0.85}, {0.05, 0.22}, {0.3, 0.52}, {0.5, 0.12}, {0.7, 0.52}, {0.95, 0.22}, {0.95, 0.85}});
    } else if (name == "travel") {  // on the move: a double chevron
        // The second chevron is the first moved right by 0.4, so its tip ends at 0.98, still
        // inside the square.
        for (qreal dx : {0.0, 0.4})
            polygon({{0.02 + dx, 0.12},
                     {0.24 + dx, 0.12},
                     {0.58 + dx, 0.5},
                     {0.24 + dx, 0.88},
                     {0.02 + dx, 0.88},
                     {0.36 + dx, 0.5}});
    } else if (name == "renegade") {  // crossed out
        QPainterPath cross;
        cross.moveTo(0.12, 0.12);
        cross.lineTo(0.88, 0.88);
        cross.moveTo(0.88, 0.12);
        cross.lineTo(0.12, 0.88);
        stroke(cross, 0.24);
    } else if (name == "horns") {  // a horned head
        path.addEllipse(QPointF(0.5, 0.72), 0.27, 0.24);
        for (int side : {-1, 1}) {
            QPainterPath horn;
            horn.moveTo(0.5 + side * 0.2, 0.58);
            horn.quadTo(0.5 + side * 0.5, 0.45, 0.5 + side * 0.4, 0.04);
            horn.quadTo(0.5 + side * 0.32, 0.38, 0.5 + side * 0.06, 0.5);
            path.addPath(horn);
        }
    } else if (name == "heavy") {  // a weight with a handle
        polygon({{0.22, 0.4}, {0.78, 0.4}, {0.95, 0.92}, {0.05, 0.92}});
        QPainterPath handle;
        handle.addEllipse(QPointF(0.5, 0.26), 0.17, 0.16);
        stroke(handle, 0.12);
    } else if (name == "question") {
        QPainterPath hook;
        // Moves to the start of the arc first; otherwise arcTo would draw a line to it from the
        // origin. The negative sweep runs clockwise from 160 degrees, over the top, to -70, and
        // the line then leads down to the stem's end.
        hook.arcMoveTo(0.28, 0.06, 0.44, 0.4, 160);
        hook.arcTo(0.28, 0.06, 0.44, 0.4, 160, -230);
        hook.lineTo(0.5, 0.66);
        stroke(hook, 0.15);
        path.addEllipse(QPointF(0.5, 0.85), 0.09, 0.09);
    }
    return path;
}

// Segments a..g of a seven-segment digit, one bit each.
constexpr std::array<unsigned, 10> kDigitSegments{0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

struct DigitMetrics {
    int height, width, stroke;
};

// Fits a digit into `inner` pixels of height, possibly one pixel less. For 15 the stroke is 2, and
// as 15 - 2 is odd the height drops to 14 and the width becomes 8. For 5 it gives height 5, width
// 3 and stroke 1. The width floor of 3 leaves a gap between two one-pixel uprights.
DigitMetrics digitMetrics(int inner)
{
    DigitMetrics d{inner, 0, std::max(1, int(std::lround(inner * 0.16)))};
    if ((d.height - d.stroke) % 2)  // keeps the middle bar centred on whole pixels
        --d.height;
    d.width = std::max(3, int(std::lround(d.height * 0.55)));
    return d;
}

// Blocky digit on whole pixels so that it stays sharp even five pixels tall.
void drawDigit(QPainter &p, QPoint at, const DigitMetrics &d, int digit, const QColor &ink)
{
    // m is the top of the middle bar. The uprights overlap it: for h = 5 and t = 1, m is 2, the
    // upper ones cover rows 0 to 2 and the lower ones rows 2 to 4, so no gap appears at the joint.
    const int w = d.width, h = d.height, t = d.stroke, m = (h - t) / 2;
    const std::array<QRect, 7> segments{
        QRect(0, 0, w, t),          // a
        QRect(w - t, 0, t, m + t),  // b
        QRect(w - t, m, t, h - m),  // c
        QRect(0, h - t, w, t),      // d
        QRect(0, m, t, h - m),      // e
        QRect(0, 0, t, m + t),      // f
        QRect(0, m, w, t),          // g
    };
    // Bit s selects segments[s], so the array must keep the order of the bits in kDigitSegments.
    for (int s = 0; s < 7; ++s)
        if (kDigitSegments[digit] & (1u << s))
            p.fillRect(segments[s].translated(at), ink);
}

// Two fifths of the shorter side: 60 x 52 gives 21. The floor of 7 leaves five pixels for a digit
// inside the outline.
int plateHeight(QSize size)
{
    return std::max(7, int(std::lround(std::min(size.width(), size.height()) * 0.4)));
}

// Badges sit on light plates with an ink outline, from the bottom right corner leftwards.
int plateWidth(const QString &badge, int height)
{
    // Symbols get a square plate.
    if (!isNumber(badge))
        return height;
    // Must use the same gap rule as drawPlate, or the digits would no longer fit the width
    // computed here. For "12" at height 21 the gap is 2 and a digit 8 wide with stroke 2: 2 for
    // the outline, 4 for the gaps, 16 for the digits and 2 between them make 24.
    const int gap = height >= 12 ? 2 : 0;
    const DigitMetrics d = digitMetrics(height - 2 - 2 * gap);
    const int n = int(badge.size());
    return 2 + 2 * std::max(gap, 1) + n * d.width + (n - 1) * d.stroke;
}

void drawPlate(QPainter &p, const QRect &plate, const QString &badge, const QColor &ink)
{
    // The outline is what remains of the ink fill once the light inside is painted over it, one
    // pixel on each side.
    p.fillRect(plate, ink);
    p.fillRect(plate.adjusted(1, 1, -1, -1), QColor(0xfb, 0xf6, 0xe9));
    const int gap = plate.height() >= 12 ? 2 : 0;
    const QRect inner = plate.adjusted(1 + gap, 1 + gap, -1 - gap, -1 - gap);
    if (isNumber(badge)) {
        const DigitMetrics d = digitMetrics(inner.height());
        // Even without a gap the digits keep one pixel from the outline at the sides, which
        // plateWidth has counted. Vertically, a digit shortened by digitMetrics has its spare
        // pixel below.
        QPoint at(plate.left() + 1 + std::max(gap, 1), inner.top() + (inner.height() - d.height) / 2);
        for (QChar c : badge) {
            drawDigit(p, at, d, c.digitValue(), ink);
            at.rx() += d.width + d.stroke;
        }
        return;
    }
    // The unit square is stretched onto the inner rectangle. Restoring matters because the caller
    // goes on to place further plates in pixel coordinates.
    p.save();
    p.translate(inner.topLeft());
    p.scale(inner.width(), inner.height());
    p.fillPath(symbolPath(badge), ink);
    p.restore();
}

// --- pictures -----------------------------------------------------------------------------------------

QImage iconImage(const QByteArray &svg, int side, int rotation, const QColor &ink)
{
    // Starts transparent, since the alpha left by the SVG is what decides where the ink goes.
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // Rotates about the centre of the square instead of its top left corner. Corners turned out of
    // the square are cut off.
    p.translate(side / 2.0, side / 2.0);
    p.rotate(rotation);
    p.translate(-side / 2.0, -side / 2.0);
    renderer.render(&p, QRectF(0, 0, side, side));
    // The sources are drawn in one colour; keep their coverage, take our ink.
    p.resetTransform();
    // SourceIn multiplies the ink by the alpha already there: empty pixels stay empty and soft
    // edges stay soft. The transform was reset first so that the fill covers the whole square even
    // for a rotated icon.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(icon.rect(), ink);
    return icon;
}

// `svg` is used only when the picture has an icon and may be empty otherwise. Layers go from back
// to front: tile, icon, then plates, which may overlap the icon.
QImage renderPicture(const Picture &pic, const QByteArray &svg)
{
    QImage image(pic.size, QImage::Format_RGB32);
    image.fill(pic.background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int small = std::min(pic.size.width(), pic.size.height());

    int border = 0;
    if (pic.frame != "none") {
        // The darker colour fills everything and the background is laid over it inset by `border`,
        // which leaves the rim. A shorter side of 52 gives a border of 1.
        border = std::max(1, small / 40);
        p.fillRect(image.rect(), pic.background.darker(170));
        p.fillRect(image.rect().adjusted(border, border, -border, -border), pic.background);
    }
    if (pic.frame == "slot") {  // an empty place: a faint dashed outline inside the tile
        const qreal inset = border + small * 0.14;
        QPen pen(pic.background.darker(125), std::max(1, small / 25), Qt::DashLine);
        p.setPen(pen);
        p.drawRoundedRect(QRectF(image.rect()).adjusted(inset, inset, -inset, -inset), small * 0.08, small * 0.08);
    }

    // For a 60 x 52 tile: border 1, pad 5, and an icon side of 42.
    const int pad = border + std::max(1, small / 12);
    const int side = small - 2 * pad;
    const int plateH = plateHeight(pic.size);
    // A copy, because a badge drawn large below is removed from it so that it does not appear
    // again as a plate.
    QStringList badges = pic.badges;
    if (pic.icon.isEmpty() && !badges.isEmpty()) {  // a badge alone takes the whole picture
        const QRect box((pic.size.width() - side) / 2, (pic.size.height() - side) / 2, side, side);
        p.save();
        p.translate(box.topLeft());
        p.scale(side, side);
        p.fillPath(symbolPath(badges.takeFirst()), pic.ink);
        p.restore();
    }
    int platesW = 0;
    // The extra 1 is the gap between plates, the same step as in the drawing loop at the end.
    for (const QString &b : badges)
        platesW += plateWidth(b, plateH) + 1;

    if (!pic.icon.isEmpty()) {
        // Leave room for the badges where the picture is wide enough.
        const int left = std::max(pad, (pic.size.width() - platesW - side) / 2);
        p.drawImage(left, (pic.size.height() - side) / 2, iconImage(svg, side, pic.rotation, pic.ink));
    }
    // The last pixel column inside the border. For width 60 and border 1 it is 58; a plate 24 wide
    // covers columns 35 to 58, and the next one ends at 33.
    int right = pic.size.width() - border - 1;
    for (const QString &b : badges) {
        const int w = plateWidth(b, plateH);
        drawPlate(p, QRect(right - w + 1, pic.size.height() - border - 1 - plateH + 1, w, plateH), b, pic.ink);
        right -= w + 1;
    }
    return image;
}

// An uncompressed bottom-up Windows bitmap: 8 bits a pixel with a palette when the picture has at
// most 256 colours (every picture drawn so far has), else 24. An 8-bit picture is a third of the
// file and stays a byte a pixel in the program's memory.
QByteArray bmpBytes(const QImage &image)
{
    // The pixels are read as QRgb, so the image must be in a 32-bit format, which renderPicture
    // guarantees.
    const int w = image.width(), h = image.height();
    std::vector<QRgb> palette;
    // Both loops stop at the 257th colour, since that already settles the choice of 24 bits. The
    // palette is kept sorted so that the binary searches here and in the pixel loop work.
    for (int y = 0; y < h && palette.size() <= 256; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w && palette.size() <= 256; ++x) {
            // The top byte is set to the same value here and in the pixel loop, so that it can
            // neither split one colour into two entries nor make a lookup miss.
            const QRgb colour = line[x] | 0xff000000u;
            const auto at = std::lower_bound(palette.begin(), palette.end(), colour);
            if (at == palette.end() || *at != colour)
                palette.insert(at, colour);
        }
    }
    const bool indexed = palette.size() <= 256;
    const int bits = indexed ? 8 : 24;
    // Rows are padded to a multiple of four bytes: a width of 61 takes 64 bytes at 8 bits and 184
    // at 24.
    const int stride = (w * bits / 8 + 3) & ~3;
    const quint32 headers = 14 + 40 + (indexed ? 4 * quint32(palette.size()) : 0);
    const quint32 fileSize = headers + quint32(stride) * quint32(h);
    // Filled with zeros, so the fields not written below, such as compression, and the padding
    // after each row are already right.
    QByteArray bytes(qsizetype(fileSize), '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bytes.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, fileSize);
    put32(10, headers);
    put32(14, 40);
    put32(18, quint32(w));
    // A positive height means that the bottom row is stored first, which is why the pixel loop
    // reads the image from its last line up.
    put32(22, quint32(h));
    put16(26, 1);  // planes
    put16(28, quint16(bits));
    put32(34, quint32(stride) * quint32(h));
    put32(38, 3780);  // 96 dots per inch
    put32(42, 3780);
    if (indexed) {
        put32(46, quint32(palette.size()));  // colours used
        for (std::size_t i = 0; i < palette.size(); ++i)
            put32(54 + 4 * int(i), palette[i] & 0xffffffu);  // blue, green, red, 0
    }
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(h - 1 - y));
        char *out = bytes.data() + headers + y * stride;
        for (int x = 0; x < w; ++x) {
            if (indexed) {
                const QRgb colour = line[x] | 0xff000000u;
                *out++ = char(std::lower_bound(palette.begin(), palette.end(), colour) - palette.begin());
            } else {
                *out++ = char(qBlue(line[x]));
                *out++ = char(qGreen(line[x]));
                *out++ = char(qRed(line[x]));
            }
        }
    }
    return bytes;
}

// Reports a file that cannot be opened itself, so callers only pass the failure on.
bool readFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(path + ": " + file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Stops at the first failure; files written before it stay in place.
int render(const QString &manifest, const QString &svgDir, const QString &outDir)
{
    const auto pictures = readManifest(manifest);
    if (!pictures)
        return 1;
    for (const Picture &pic : *pictures) {
        // Stays empty for a picture without an icon.
        QByteArray svg;
        if (!pic.icon.isEmpty() && !readFile(svgDir + '/' + pic.icon + ".svg", svg))
            return 1;
        QByteArray bytes;
        if (pic.file.endsWith(".svg")) {
            bytes = svg;
        } else {
            const QImage image = renderPicture(pic, svg);
            if (pic.file.endsWith(".bmp")) {
                bytes = bmpBytes(image);
            } else {
                QBuffer buffer(&bytes);
                if (!image.save(&buffer, "PNG")) {
                    fail(pic.file + ": cannot encode PNG");
                    return 1;
                }
            }
        }
        QFile out(outDir + '/' + pic.file);
        // QFile buffers what it is given, so a full disk may show only at the flush; without it a
        // truncated file could pass as written.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
            fail(out.fileName() + ": " + out.errorString());
            return 1;
        }
    }
    return 0;
}

// Returns an empty string when the bitmap is as expected, otherwise the reason. The length test
// must come first, as the header copy takes 54 bytes.
QString checkBmp(const QByteArray &b, QSize size)
{
    if (b.size() < 54 || !b.startsWith("BM"))
        return "not a bitmap";
    // The two headers, copied out so that every read below stays inside them.
    std::array<uchar, 54> header{};
    std::copy_n(b.cbegin(), header.size(), header.begin());
    auto get16 = [&](int at) { return qFromLittleEndian<quint16>(header.data() + at); };
    auto get32 = [&](int at) { return qFromLittleEndian<qint32>(header.data() + at); };
    // The colour count matters only for 8 bits. Limiting it to 1..256 before use keeps the palette
    // size computed below small and positive.
    const int bits = get16(28), colours = get32(46);
    if (get32(14) != 40 || get16(26) != 1 || get32(30) != 0 ||
        !(bits == 24 || (bits == 8 && colours >= 1 && colours <= 256)))
        return "not an uncompressed 8-bit palette or 24-bit bitmap";
    if (get32(18) != size.width() || get32(22) != size.height())
        return QStringLiteral("%1x%2, expected %3x%4")
            .arg(get32(18))
            .arg(get32(22))
            .arg(size.width())
            .arg(size.height());
    const int headers = 54 + (bits == 8 ? 4 * colours : 0);
    // Same row padding as in bmpBytes. A 60 x 51 picture with 10 colours has 94 bytes of headers
    // and 3060 of pixels, 3154 in all.
    const qsizetype expected = headers + qsizetype((size.width() * bits / 8 + 3) & ~3) * size.height();
    if (b.size() != expected || get32(2) != expected || get32(10) != headers)
        return QStringLiteral("file size %1, expected %2").arg(b.size()).arg(expected);
    // Comes after the size test, which ensures that the palette really ends inside the data. Row
    // padding is tested too and passes because it is 0. The cast is needed since char may be
    // signed and an index above 127 would turn negative.
    if (bits == 8 &&
        std::any_of(b.cbegin() + headers, b.cend(), [colours](char index) { return uchar(index) >= colours; }))
        return "a pixel outside the palette";
    return {};
}

// Unlike render it goes on after a fault, so that one run lists every bad file; only an unusable
// manifest ends it early.
int check(const QString &manifest, const QString &dir)
{
    const auto pictures = readManifest(manifest);
    if (!pictures)
        return 1;
    int faults = 0;
    for (const Picture &pic : *pictures) {
        const QString path = dir + '/' + pic.file;
        QByteArray bytes;
        if (!readFile(path, bytes)) {
            ++faults;
            continue;
        }
        QString error;
        if (pic.file.endsWith(".bmp")) {
            error = checkBmp(bytes, pic.size);
        } else if (pic.file.endsWith(".png")) {
            // An unreadable PNG yields an invalid size, which never equals the listed one, so
            // damage to the header and a wrong size end in the same message.
            QImageReader reader(path, "PNG");
            if (reader.size() != pic.size)
                error = "not a PNG of the listed size";
        } else if (!QSvgRenderer(bytes).isValid()) {
            error = "not a valid SVG";
        }
        if (!error.isEmpty()) {
            fail(path + ": " + error);
            ++faults;
        }
    }
    std::printf("%zu pictures checked, %d faulty\n", pictures->size(), faults);
    return faults == 0 ? 0 : 1;
}

}  // namespace

// Exit codes: 0 for success, 1 when rendering or checking fails, 2 for a wrong command line. A
// first argument starting with a dash is never taken as a manifest, so a mistyped option leads to
// the usage text.
int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--check")
        return check(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && argv[1][0] != '-')
        return render(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                      QString::fromLocal8Bit(argv[3]));
    std::fprintf(stderr,
                 "usage: render_pictures MANIFEST SVGDIR OUTDIR\n"
                 "       render_pictures --check MANIFEST DIR\n");
    return 2;
}
