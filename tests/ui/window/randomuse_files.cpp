/*
 * Supplies the files a random run opens and saves, together with the drawing each of them must
 * give. randomMapFile makes the bytes of a map and the expected drawing side by side, so the
 * expectation does not come from the window under test. The UseFolder constructor lays out the
 * fixed paths, while scramble and prepareTemplate rewrite single files later from the caller's
 * generator. afterSaveAndOpen, firstDifference and fileBytes serve the comparisons around a save
 * or an open.
 */
#include "tests/ui/window/randomuse_files.h"

#include "model/cellindex.h"

#include <QDir>
#include <QFile>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

namespace {

// Words of a map file as the test writes them, with the cell each one loads as.
struct Word {
    const char* bytes;
    Cell cell;
};
// The bytes are Latin-1, one to a letter: \xFC is ü and \xDF is ß. Colours hold red in the lowest
// byte, so Rot is 0x0000FF and Navy 0x800000. White and a word that names nothing both load as the
// default cell.
const Word words[] = {
    {"schwarz", {0x000000, false, ""}},
    {"Rot", {0x0000FF, false, ""}},
    {"Gelb", {0x00FFFF, false, ""}},
    {"Hgr\xFCn", {0x00FF00, false, ""}},
    {"T\xFCrkis", {0xFFFF00, false, ""}},
    {"Navy", {0x800000, false, ""}},
    {"Wei\xDF", {}},
    {"H", {clWhite, true, "H"}},
    {"T", {clWhite, true, "T"}},
    {"Quatsch", {}},
};

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Output is buffered, so a failed write may show only at the flush; a file that could not be
    // opened is caught here too.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

// A map file of random words and region, written as the format has it, with the drawing
// that opening it gives.
std::pair<std::string, Drawing> randomMapFile(std::mt19937& random)
{
    const int region = std::uniform_int_distribution(-2, 6)(random);
    Drawing drawing;
    // The file keeps the number as drawn, but -2, -1 and 6 must load as no region, -1.
    drawing.region = region >= 0 && region <= 5 ? region : -1;
    std::string text = std::to_string(region) + "\r\n";
    std::uniform_int_distribution<size_t> pick(0, std::size(words) - 1);
    for (int i = 0; i < cellIndex::Count; ++i) {
        const Word& word = words[pick(random)];
        text += std::string(word.bytes) + "\r\n";
        drawing.cells.push_back(word.cell);
    }
    return {text, drawing};
}

}  // namespace

// The mark is tested first because a marked cell is white as well: {clWhite, false, "H"} must come
// back as {clWhite, true, "H"}, and the second branch would drop its mark.
Drawing afterSaveAndOpen(Drawing drawing)
{
    for (Cell& cell : drawing.cells) {
        if (!cell.Mark.empty())
            cell = Cell{clWhite, true, cell.Mark};
        else if (cell.Transparent || cell.Color == clWhite)
            cell = Cell{};
    }
    return drawing;
}

std::string firstDifference(const Drawing& expected, const Drawing& actual)
{
    std::ostringstream out;
    if (expected.region != actual.region)
        out << "region " << expected.region << " expected, " << actual.region << " shown";
    // Any text already in out ends the loop, so a differing region hides the cells and only the
    // first differing cell is told. actual must hold at least as many cells as expected.
    for (size_t i = 0; out.str().empty() && i < expected.cells.size(); ++i) {
        const Cell& e = expected.cells[i];
        const Cell& a = actual.cells[i];
        if (!(e == a))
            out << "cell " << i << ": {" << std::hex << e.Color << "," << e.Transparent << "," << e.Mark
                << "} expected, {" << a.Color << "," << a.Transparent << "," << a.Mark << "} shown";
    }
    return out.str();
}

const std::array<const char*, 5> UseFolder::templateNames = {
    "wetter_welt.txt", "zyklone_europa.txt", "druckgebiete_dtl.txt", "regen_sachsen.txt", "sonne_floeha.txt",
};

UseFolder::UseFolder(const std::string& folder)
    : folder_(folder)
{
    const auto path = [&](const char* name) { return folder + "/" + name; };
    const auto add = [&](const std::string& p, PathKind kind) {
        paths_.push_back({QFile::decodeName(p.c_str()), kind, std::nullopt});
    };
    // A seed of its own keeps the read-only and the locked file the same in every run, whatever
    // seed the run has.
    std::mt19937 fixed(1);
    // These are only listed, not created; they have no content until a save fills it in.
    for (const char* name : {"karte1.txt", "karte2.txt", "karte3.txt"})
        add(path(name), PathKind::Saved);

    auto [readOnly, readOnlyDrawing] = randomMapFile(fixed);
    writeFile(path("schreibgeschuetzt.txt"), readOnly);
    ::chmod(path("schreibgeschuetzt.txt").c_str(), 0444);
    paths_.push_back({QFile::decodeName(path("schreibgeschuetzt.txt").c_str()), PathKind::ReadOnly, readOnlyDrawing});

    ::mkdir(path("gesperrt").c_str(), 0755);
    auto [locked, lockedDrawing] = randomMapFile(fixed);
    // The file must be there before its folder becomes 0555, which admits no new entry. Rewriting
    // the existing file needs only the file's own write permission.
    writeFile(path("gesperrt/karte.txt"), locked);
    ::chmod(path("gesperrt").c_str(), 0555);
    paths_.push_back({QFile::decodeName(path("gesperrt/karte.txt").c_str()), PathKind::InLockedDir, lockedDrawing});

    // Here only the file is missing, so a save can create it; in the next path the folder is
    // missing too.
    add(path("fehlt.txt"), PathKind::Missing);
    add(path("fehlt/karte.txt"), PathKind::Missing);
    ::mkdir(path("ordner").c_str(), 0755);
    add(path("ordner"), PathKind::Folder);
    if (::mkfifo(path("fifo").c_str(), 0644) != 0)
        throw std::runtime_error("cannot make a FIFO");
    add(path("fifo"), PathKind::Fifo);
    add("/dev/full", PathKind::DevFull);

    // Longer than the 16 MiB the line list takes, in lines of 1,023 letters.
    {
        std::ofstream big(path("gross.txt"), std::ios::binary);
        const std::string line(1023, 'A');
        // 16,385 lines of 1,024 bytes make 16,778,240 bytes, one line more than 16 MiB.
        for (int i = 0; i < 16 * 1024 + 1; ++i)
            big << line << '\n';
    }
    add(path("gross.txt"), PathKind::Large);
    add(path("kaputt.txt"), PathKind::Garbage);
}

UseFolder::~UseFolder()
{
    ::chmod((folder_ + "/gesperrt").c_str(), 0755);
    // Emptying gesperrt needs its write permission back, hence the chmod before this.
    QDir(QFile::decodeName(folder_.c_str())).removeRecursively();
}

void UseFolder::scramble(std::mt19937& random)
{
    // Now and then a number first, so that some garbage gets past the region line.
    std::string bytes = random() % 2 ? std::to_string(int(random() % 9) - 2) + "\r\n" : "";
    const size_t length = random() % 4000;
    // Mostly letters and line ends, with any byte at times, NUL included.
    static const char common[] = "HTRotGelbWei\xDF \r\n\r\n";
    // Seven bytes in eight come from common, whose closing NUL the - 1 leaves out. A length of 0
    // without a number gives an empty file.
    for (size_t i = 0; i < length; ++i)
        bytes += random() % 8 ? common[random() % (sizeof common - 1)] : char(random() % 256);
    writeFile(folder_ + "/kaputt.txt", bytes);
}

std::optional<Drawing> UseFolder::prepareTemplate(int number, std::mt19937& random)
{
    const std::string path = folder_ + "/" + templateNames[number];
    // One time in four the template is missing, and one left by an earlier call has to go for
    // that.
    if (random() % 4 == 0) {
        std::remove(path.c_str());
        return std::nullopt;
    }
    auto [bytes, drawing] = randomMapFile(random);
    writeFile(path, bytes);
    return drawing;
}

std::optional<std::string> fileBytes(const QString& path)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    // Only a regular file is read: opening a FIFO would wait for a writer, and /dev/full would
    // give bytes without end.
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::ifstream in(name.constData(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
