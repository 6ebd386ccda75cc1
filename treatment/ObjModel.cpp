/*
 * Reads OBJ text into a TModel, where each line adds a vertex, normal, texture coordinate, group
 * or face. Parse failures are thrown and caught in ParseObjText, and a finished model has its
 * indices checked and its vertex-array batches built. ReadObjModel adds the file checks, and
 * LoadObjModel shows a warning for a missing or unreadable file. MirrorModel negates x of an
 * already parsed model.
 */
#include "ObjModel.h"

#include "Lib_TovekMessage.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

struct TParseError {
    QString Line;
};

[[noreturn]] void fail(const QByteArray &line)
{
    // Only the first 80 bytes of the failing line are kept for the message.
    throw TParseError{QString::fromLatin1(line.left(80))};
}

float number(const QByteArray &token, const QByteArray &line)
{
    bool ok = false;
    const float value = token.toFloat(&ok); // C locale, whatever the user's
    // Non-finite values are refused along with text that is not a number.
    if (!ok || !std::isfinite(value))
        fail(line);
    return value;
}

// A 1-based index of the file; relative (negative) indices are not used by
// the model files.
int index(const QByteArray &token, const QByteArray &line)
{
    bool ok = false;
    const int value = token.toInt(&ok);
    // "0", "-1" and "x" all fail the line.
    if (!ok || value < 1)
        fail(line);
    return value;
}

TPoint3f point(const QList<QByteArray> &tokens, const QByteArray &line, bool mirror)
{
    // x y z, and an optional weight that the drawer has no use for
    if (tokens.size() != 4 && !(tokens.size() == 5 && tokens[0] == "V"))
        fail(line);
    // Four tokens are accepted, or five on a V line only, so "VN 1 2 3 4" fails; mirroring negates
    // x.
    TPoint3f p{number(tokens[1], line), number(tokens[2], line), number(tokens[3], line)};
    if (mirror)
        p.X = -p.X;
    return p;
}

// Corners "a", "a/b", "a/b/c" and "a//c"; a value given for a list sets that
// list to the corner count, as a face may mix the forms.
TFace face(const QList<QByteArray> &tokens, const QByteArray &line)
{
    TFace f;
    for (qsizetype t = 1; t < tokens.size(); ++t) {
        const QList<QByteArray> parts = tokens[t].split('/');
        if (parts.size() > 3)
            fail(line);
        ++f.Count;
        // Every corner must have a vertex index.
        f.VertexIndex.resize(size_t(f.Count));
        f.VertexIndex.back() = index(parts[0], line);
        auto store = [&](std::vector<int> &list, const QByteArray &token) {
            // Resizing to the corner count zero-fills corners that had no value, so "1 2/7 3"
            // leaves the texture list as {0, 7}.
            list.resize(size_t(f.Count));
            list.back() = index(token, line);
        };
        // "4//9" splits into three parts with an empty middle, so it stores a normal but no
        // texture index.
        if (parts.size() >= 2 && !(parts.size() == 3 && parts[1].isEmpty()))
            store(f.TexCoordIndex, parts[1]);
        if (parts.size() == 3)
            store(f.NormalIndex, parts[2]);
    }
    return f;
}

bool within(const std::vector<int> &indices, int count)
{
    // Only the upper bound is checked, since index() already refused values below 1; an empty list
    // passes.
    return std::all_of(indices.begin(), indices.end(), [count](int i) { return i <= count; });
}

// Faces that point past the lists would make the drawer read outside them.
void checkIndices(const TModel &m)
{
    for (const TGroup &g : m.Groups)
        for (size_t f = 1; f < g.Faces.size(); ++f) {
            const TFace &face = g.Faces[f];
            if (!within(face.VertexIndex, m.VertexCount) || !within(face.TexCoordIndex, m.TexCoordCount) ||
                !within(face.NormalIndex, m.NormalCount))
                throw TParseError{QStringLiteral("F: corner outside the lists (group %1, face %2)").arg(g.Name).arg(f)};
        }
}

void parseLine(TModel &m, const QByteArray &raw, bool mirror)
{
    // Upper-casing makes keywords case-insensitive and stores group names in upper case; trimming
    // drops a trailing carriage return.
    const QByteArray line = raw.trimmed().toUpper();
    if (line.isEmpty() || line.startsWith('#'))
        return;
    // simplified collapses runs of whitespace, so "V  1   2 3" gives four tokens.
    const QList<QByteArray> tokens = line.simplified().split(' ');
    const QByteArray &key = tokens[0];
    if (key == "V") {
        m.Vertices.push_back(point(tokens, line, mirror));
        m.VertexCount++;
    } else if (key == "VN") {
        m.Normals.push_back(point(tokens, line, mirror));
        m.NormalCount++;
    } else if (key == "VT") {
        // u v and an optional w; texture coordinates are never mirrored
        if (tokens.size() != 3 && tokens.size() != 4)
            fail(line);
        m.TexCoords.push_back({number(tokens[1], line), number(tokens[2], line)});
        m.TexCoordCount++;
    } else if (key == "G") {
        TGroup g;
        // Everything after the G is the name, with inner spacing kept.
        g.Name = QString::fromUtf8(line.mid(1)).trimmed();
        m.Groups.push_back(std::move(g));
        m.GroupCount++;
    } else if (key == "F") {
        // A face belongs to the group opened last.
        TGroup &g = m.Groups.back();
        g.Faces.push_back(face(tokens, line));
        g.FaceCount++;
    }
    // USEMTL names a material of a library that is never read; object,
    // smoothing, line and library statements have no meaning here.
}

} // namespace

void BuildDrawBatches(TModel &m)
{
    for (TGroup &g : m.Groups) {
        g.Batches.clear();
        for (size_t f = 1; f < g.Faces.size(); ++f) {
            const TFace &face = g.Faces[f];
            // One corner without a normal sends the whole group back to face-by-face drawing.
            if (face.NormalIndex.size() != size_t(face.Count) ||
                std::find(face.NormalIndex.begin(), face.NormalIndex.end(), 0) != face.NormalIndex.end()) {
                g.Batches.clear();
                break;
            }
            // Triangles run together and quads run together, but other polygons each get their own
            // batch, so tri, tri, quad, pentagon, pentagon makes four batches.
            if (g.Batches.empty() || g.Batches.back().Corners != face.Count || (face.Count != 3 && face.Count != 4))
                g.Batches.push_back({face.Count, {}, {}});
            TDrawBatch &b = g.Batches.back();
            for (int k = 0; k < face.Count; ++k) {
                const TPoint3f &v = m.Vertices[size_t(face.VertexIndex[size_t(k)])];
                const TPoint3f &n = m.Normals[size_t(face.NormalIndex[size_t(k)])];
                b.Xyz.insert(b.Xyz.end(), {v.X, v.Y, v.Z});
                b.Normals.insert(b.Normals.end(), {n.X, n.Y, n.Z});
            }
        }
    }
}

TModel MirrorModel(TModel model)
{
    for (TPoint3f &v : model.Vertices)
        v.X = -v.X;
    for (TPoint3f &n : model.Normals)
        n.X = -n.X;
    // The batches hold copies of the coordinates, so they are rebuilt after the flip.
    BuildDrawBatches(model);
    return model;
}

QString ObjModelName(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // "Dis11.Obj" gives "Dis11", while a name whose first dot is its first character is kept
    // whole.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

TObjReadResult ParseObjText(const QByteArray &text, bool mirror, const QString &name)
{
    TObjReadResult r;
    r.Model.Name = name;
    try {
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = text.indexOf('\n', start);
            // A last line without a newline ends at the end of the text.
            if (end < 0)
                end = text.size();
            parseLine(r.Model, text.mid(start, end - start), mirror);
            start = end + 1;
        }
        // The indices are checked against the final counts, after every line is read.
        checkIndices(r.Model);
        BuildDrawBatches(r.Model);
    } catch (const TParseError &e) {
        // On any failure the result is an empty model that keeps only its name.
        r.Model = TModel{};
        r.Model.Name = name;
        r.Status = TObjStatus::Unreadable;
        r.Error = e.Line;
    }
    return r;
}

TObjReadResult ReadObjModel(const QString &fileName, bool mirror)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        TObjReadResult r;
        r.Model.Name = ObjModelName(fileName);
        // A file that exists but won't open is Unreadable, and one that doesn't exist is Missing.
        r.Status = QFileInfo::exists(fileName) ? TObjStatus::Unreadable : TObjStatus::Missing;
        r.Error = file.errorString();
        return r;
    }
    // The size is checked before anything is read.
    if (file.size() > MaxObjFileSize) {
        TObjReadResult r;
        r.Model.Name = ObjModelName(fileName);
        r.Status = TObjStatus::Unreadable;
        r.Error = QStringLiteral("%1 bytes").arg(file.size());
        return r;
    }
    return ParseObjText(file.readAll(), mirror, ObjModelName(fileName));
}

TModel LoadObjModel(const QString &fileName, bool mirror)
{
    TObjReadResult r = ReadObjModel(fileName, mirror);
    if (r.Status == TObjStatus::Missing)
        ShowMessageForm(MessageWarning, QStringLiteral("Cannot find the model : ") + fileName);
    else if (r.Status == TObjStatus::Unreadable)
        ShowMessageForm(MessageWarning,
                        QStringLiteral("Cannot read the model : ") + fileName + QStringLiteral("#") + r.Error);
    // A failed read returns its empty model after the warning.
    return std::move(r.Model);
}
