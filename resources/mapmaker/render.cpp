// Draws one map from a plot file (a small line-based drawing language written
// by plot.js) and writes it as a baseline JPEG with libjpeg's compressor.
//
// Usage: zellora_mapmaker PLOTFILE OUT.jpg [SCALE QUALITY]
// SCALE > 1 draws the same plot SCALE times as large for high-density screens:
// the painter is scaled, so every coordinate, line width, dash, dot and glyph
// grows by exactly that factor and the text keeps the 1x picture's layout.
// QUALITY then replaces the plot's JPEG quality (the larger pictures need a
// lower one to keep the program small); the rest of the JPEG kind stays.
//
// Plot file: one command per line, fields separated by tabs.
//   size W H
//   jpeg grey|colour SAMPLING RESTART_ROWS JFIF QUALITY
//   pen R G B WIDTH solid|dash|dot
//   font PIXELS BOLD ITALIC
//   line X Y X Y ...        open polyline
//   ring X Y X Y ...        closed outline
//   fill R G B X Y ...      filled polygon, no outline
//   clip X Y X Y ...        clip everything after it to this polygon
//   noclip
//   rect X Y W H            outline with the current pen
//   dot X Y RADIUS          filled disc in the pen colour
//   text X Y l|c|r HALO STRING   baseline at Y; HALO>0 draws a white rim first

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct JpegKind {
    bool grey = false;
    int sampling = 1;
    int restartRows = 0;
    bool jfif = true;
    int quality = 88;
};

QPolygonF pointsFrom(const QStringList& f, int first)
{
    QPolygonF poly;
    for (int i = first; i + 1 < f.size(); i += 2)
        poly << QPointF(f[i].toDouble(), f[i + 1].toDouble());
    return poly;
}

void writeJpeg(const QImage& image, const JpegKind& kind, const char* path)
{
    FILE* out = std::fopen(path, "wb");
    if (!out)
        throw std::runtime_error(std::string("cannot create ") + path);

    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);

    cinfo.image_width = image.width();
    cinfo.image_height = image.height();
    cinfo.input_components = kind.grey ? 1 : 3;
    cinfo.in_color_space = kind.grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kind.quality, TRUE);
    cinfo.optimize_coding = TRUE;
    cinfo.write_JFIF_header = kind.jfif ? TRUE : FALSE;
    cinfo.restart_in_rows = kind.restartRows;
    if (!kind.grey) {
        cinfo.comp_info[0].h_samp_factor = kind.sampling;
        cinfo.comp_info[0].v_samp_factor = kind.sampling;
        for (int c = 1; c < 3; ++c) {
            cinfo.comp_info[c].h_samp_factor = 1;
            cinfo.comp_info[c].v_samp_factor = 1;
        }
    }

    jpeg_start_compress(&cinfo, TRUE);
    const QImage rows = kind.grey ? image.convertToFormat(QImage::Format_Grayscale8)
                                  : image.convertToFormat(QImage::Format_RGB888);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.constScanLine(cinfo.next_scanline));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

QPen penFrom(const QStringList& f)
{
    QPen pen(QColor(f[1].toInt(), f[2].toInt(), f[3].toInt()), f[4].toDouble());
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (f[5] == "dash") {
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({6, 3});
    } else if (f[5] == "dot") {
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({1.5, 2});
    }
    return pen;
}

void drawText(QPainter& p, const QStringList& f)
{
    const QPointF at(f[1].toDouble(), f[2].toDouble());
    const QString text = f.mid(5).join('\t');
    const qreal width = QFontMetricsF(p.font()).horizontalAdvance(text);
    const qreal dx = f[3] == "c" ? -width / 2 : f[3] == "r" ? -width : 0;
    QPainterPath path;
    path.addText(at + QPointF(dx, 0), p.font(), text);
    const double halo = f[4].toDouble();
    p.save();
    if (halo > 0)
        p.strokePath(path, QPen(Qt::white, halo * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, p.pen().color());
    p.restore();
}

void render(const QString& plotPath, const char* jpegPath, int scale, int quality)
{
    QFile file(plotPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + plotPath.toStdString());
    QTextStream in(&file);

    QImage image;
    QPainter p;
    JpegKind kind;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split('\t');
        const QString& op = f[0];
        if (op == "size") {
            image = QImage(f[1].toInt() * scale, f[2].toInt() * scale, QImage::Format_RGB32);
            image.fill(Qt::white);
            p.begin(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(scale, scale);
        } else if (op == "jpeg") {
            kind = {f[1] == "grey", f[2].toInt(), f[3].toInt(), f[4] == "1", quality ? quality : f[5].toInt()};
        } else if (op == "pen") {
            p.setPen(penFrom(f));
        } else if (op == "font") {
            QFont font("Liberation Sans");
            font.setPixelSize(f[1].toInt());
            font.setBold(f[2] == "1");
            font.setItalic(f[3] == "1");
            p.setFont(font);
        } else if (op == "line") {
            p.drawPolyline(pointsFrom(f, 1));
        } else if (op == "ring") {
            p.drawPolygon(pointsFrom(f, 1));
        } else if (op == "fill") {
            QPainterPath path;
            path.addPolygon(pointsFrom(f, 4));
            p.fillPath(path, QColor(f[1].toInt(), f[2].toInt(), f[3].toInt()));
        } else if (op == "clip") {
            QPainterPath path;
            path.addPolygon(pointsFrom(f, 1));
            p.setClipPath(path);
        } else if (op == "noclip") {
            p.setClipping(false);
        } else if (op == "rect") {
            p.drawRect(QRectF(f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()));
        } else if (op == "dot") {
            const double r = f[3].toDouble();
            p.save();
            p.setBrush(p.pen().color());
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(f[1].toDouble(), f[2].toDouble()), r, r);
            p.restore();
        } else if (op == "text") {
            drawText(p, f);
        } else if (!op.isEmpty()) {
            throw std::runtime_error("unknown plot command " + op.toStdString());
        }
    }
    p.end();
    if (image.isNull())
        throw std::runtime_error("plot file has no size");
    writeJpeg(image, kind, jpegPath);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int scale = argc == 5 ? std::atoi(argv[3]) : 1;
    const int quality = argc == 5 ? std::atoi(argv[4]) : 0;
    if ((argc != 3 && argc != 5) || scale < 1 || (argc == 5 && (quality < 1 || quality > 100))) {
        std::fprintf(stderr, "usage: %s PLOTFILE OUT.jpg [SCALE QUALITY]\n", argv[0]);
        return 2;
    }
    try {
        render(QString::fromLocal8Bit(argv[1]), argv[2], scale, quality);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
