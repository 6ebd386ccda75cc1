/*
 * Tests the OBJ reader. A table of small texts is run through ParseObjText and checked for status
 * and element counts. Separate tests cover group names and corner index lists, mirroring, number
 * parsing under a non-C default locale, the model name taken from a path, and file loading that is
 * missing, unreadable or too large. Counts are checked against list sizes because the vertex,
 * group and face lists each hold count + 1 entries.
 */
#include "MessageCapture.h"
#include "ObjModel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row of the table. The expected counts are compared whatever the Status, so refused texts
// expect all zeros: a failed parse must leave an empty model, not a partly filled one.
struct TObjCase {
    const char *Name;
    const char *Text;
    bool Mirror;
    TObjStatus Status;
    int Vertices, Normals, TexCoords, Groups;
    int Group1Faces; // -1: no group 1
};

// Accepted rows include blank and comment lines, tabs and CRLF, the three corner forms, a fourth
// number on a vertex, and statements that are skipped. Faces written before any "g" leave
// GroupCount at 0. Refused rows include a comma decimal, too few numbers, indices past their
// lists, relative indices and a malformed corner.
const TObjCase ObjCases[] = {
    {"empty", "", false, TObjStatus::Ok, 0, 0, 0, 0, -1},
    {"comments and blanks", "# a\n\n   \n", false, TObjStatus::Ok, 0, 0, 0, 0, -1},
    {"faces before any group", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", false, TObjStatus::Ok, 3, 0, 0, 0, -1},
    {"plain corners", "v 0 0 0\nv 1 0 0\nv 0 1 0\ng kok\nf 1 2 3\nf 3 2 1\n", false, TObjStatus::Ok, 3, 0, 0, 1, 2},
    {"lower-case a//c", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\ng mine\nf 1//1 2//1 3//1\n", false, TObjStatus::Ok, 3, 1,
     0, 1, 1},
    {"a/b/c and tabs, CRLF",
     "v\t0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nvt 0.5 0.5\r\nvn 0 0 1\r\ng M\r\nf 1/1/1  2/1/1 3/1/1\r\n", false,
     TObjStatus::Ok, 3, 1, 1, 1, 1},
    {"a/b corners", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\ng O\nf 1/1 2/1 3/1\n", false, TObjStatus::Ok, 3, 0, 1, 1, 1},
    {"material use and other statements ignored", "mtllib x.mtl\no tooth\ns 1\nv 0 0 0\ng D\nusemtl enamel\nl 1 1\n",
     false, TObjStatus::Ok, 1, 0, 0, 1, 0},
    {"vertex with weight", "v 1 2 3 1\n", false, TObjStatus::Ok, 1, 0, 0, 0, -1},
    {"malformed number", "v 0 0 x\n", false, TObjStatus::Unreadable, 0, 0, 0, 0, -1},
    {"comma decimal", "v 0,5 0 0\n", false, TObjStatus::Unreadable, 0, 0, 0, 0, -1},
    {"too few numbers", "vn 1 0\n", false, TObjStatus::Unreadable, 0, 0, 0, 0, -1},
    {"face past the vertex list", "v 0 0 0\nv 1 0 0\ng KOK\nf 1 2 3\n", false, TObjStatus::Unreadable, 0, 0, 0, 0, -1},
    {"normal past the list", "v 0 0 0\ng KOK\nf 1//2\n", false, TObjStatus::Unreadable, 0, 0, 0, 0, -1},
    {"relative index", "v 0 0 0\ng KOK\nf -1\n", false, TObjStatus::Unreadable, 0, 0, 0, 0, -1},
    {"malformed corner", "v 0 0 0\ng KOK\nf 1/x/1\n", false, TObjStatus::Unreadable, 0, 0, 0, 0, -1},
};

class ObjCaseTest : public testing::TestWithParam<TObjCase> {};

TEST_P(ObjCaseTest, Reads)
{
    const TObjCase &c = GetParam();
    // The error text is streamed after the status check, so an unexpected status shows the
    // reader's own reason in the failure output.
    const TObjReadResult r = ParseObjText(c.Text, c.Mirror, QStringLiteral("Dis11"));
    EXPECT_EQ(r.Status, c.Status) << r.Error.toStdString();
    const TModel &m = r.Model;
    EXPECT_EQ(m.VertexCount, c.Vertices);
    EXPECT_EQ(m.NormalCount, c.Normals);
    EXPECT_EQ(m.TexCoordCount, c.TexCoords);
    EXPECT_EQ(m.GroupCount, c.Groups);
    // lists keep their unused element 0
    EXPECT_EQ(int(m.Vertices.size()), m.VertexCount + 1);
    EXPECT_EQ(int(m.Groups.size()), m.GroupCount + 1);
    // Group1Faces of -1 skips this block. The ASSERT stops the test before Groups[1] is indexed
    // when no group was read.
    if (c.Group1Faces >= 0) {
        ASSERT_GE(m.GroupCount, 1);
        EXPECT_EQ(m.Groups[1].FaceCount, c.Group1Faces);
        EXPECT_EQ(int(m.Groups[1].Faces.size()), c.Group1Faces + 1);
    }
}

// gtest parameter names may hold only letters, digits and underscores, so every other character
// becomes '_', e.g. "a/b corners" becomes "a_b_corners". The unsigned char cast keeps isalnum
// defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Obj, ObjCaseTest, testing::ValuesIn(ObjCases), [](const auto &info) {
    std::string n = info.param.Name;
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(ObjModel, GroupNamesAndCornersAsWritten)
{
    // "g  mine " is stored as "MINE": trimmed and upper-cased. The first face comes before any "g"
    // and lands in group 0, which is not counted in GroupCount.
    const TModel m = ParseObjText("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1 2 3\ng  mine \nf 3//1 2//1 1//1\n"
                                  "g KOK\nf 1/1/1 2/1/1 3/1/1\n",
                                  false)
                         .Model;
    ASSERT_EQ(m.GroupCount, 2);
    EXPECT_EQ(m.Groups[0].FaceCount, 1); // before the first group: never drawn
    EXPECT_EQ(m.Groups[1].Name, QStringLiteral("MINE"));
    const TFace &f = m.Groups[1].Faces[1];
    EXPECT_EQ(f.Count, 3);
    // Corners keep the order they were written in, 3 2 1, and are not re-sorted.
    EXPECT_EQ(f.VertexIndex, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(f.NormalIndex, (std::vector<int>{1, 1, 1}));
    // An a//c corner leaves the texture index list empty rather than filling it with zeros.
    EXPECT_TRUE(f.TexCoordIndex.empty());
    EXPECT_EQ(m.Groups[2].Faces[1].TexCoordIndex, (std::vector<int>{1, 1, 1}));
}

TEST(ObjModel, MirrorNegatesXOfVerticesAndNormalsOnly)
{
    // With mirroring on, x is negated for "v" and "vn" lines; "vt" values come through unchanged.
    const TModel m = ParseObjText("v 1.5 2 3\nvn 0.5 1.0 0.25\nvt 0.75 0.5\n", true).Model;
    EXPECT_EQ(m.Vertices[1], (TPoint3f{-1.5f, 2, 3}));
    EXPECT_EQ(m.Normals[1], (TPoint3f{-0.5f, 1.0f, 0.25f}));
    EXPECT_EQ(m.TexCoords[1], (TTexCoord{0.75f, 0.5f}));
}

TEST(ObjModel, NumbersInTheCLocaleWhateverTheUsers)
{
    // The default locale is restored before any EXPECT, so a failing check cannot leave the
    // comma-decimal locale set for later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const TModel m = ParseObjText("v 0.5 -1.25 2\n", false).Model;
    QLocale::setDefault(saved);
    EXPECT_EQ(m.Vertices[1], (TPoint3f{0.5f, -1.25f, 2}));
}

TEST(ObjModel, NameIsTheFileNameUpToItsFirstDot)
{
    // Only the last path segment counts, so the dots in "/x.y/" are ignored. A name whose first
    // dot is at position 0 is returned whole rather than as an empty string.
    EXPECT_EQ(ObjModelName(QStringLiteral("/x.y/Model/Dis11.Obj")), QStringLiteral("Dis11"));
    EXPECT_EQ(ObjModelName(QStringLiteral(".Obj")), QStringLiteral(".Obj"));
}

TEST(ObjModel, LoadReportsMissingAndUnreadableFilesAndGoesOn)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("Bad.Obj"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The face uses vertices 2 and 3 while only vertex 1 exists, so this file parses as
    // unreadable.
    f.write("v 0 0 0\ng KOK\nf 1 2 3\n");
    f.close();
    MessageCapture messages;
    const TModel missing = LoadObjModel(dir.filePath(QStringLiteral("Dis99.Obj")), false);
    const TModel unreadable = LoadObjModel(bad, true);
    EXPECT_EQ(missing.GroupCount, 0);
    EXPECT_EQ(unreadable.GroupCount, 0);
    // Exactly one message per failed load, in call order. The missing-file text is matched
    // exactly; the unreadable one is matched by prefix only, since a reason follows the path.
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("Cannot find the model : ") + dir.filePath(QStringLiteral("Dis99.Obj")));
    EXPECT_TRUE(messages.messages[1].text.startsWith(QStringLiteral("Cannot read the model : ") + bad));
}

TEST(ObjModel, LargeFileReadsAndOversizedOneIsRefused)
{
    QByteArray text;
    for (int i = 0; i < 200000; ++i)
        text += "v 1.0 2.0 3.0\n";
    // The face uses the last of the 200000 vertices, so indices up to the full count must be
    // accepted in a large text.
    text += "g KOK\nf 1 2 200000\n";
    const TObjReadResult big = ParseObjText(text, false);
    EXPECT_EQ(big.Status, TObjStatus::Ok);
    EXPECT_EQ(big.Model.VertexCount, 200000);

    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Huge.Obj")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // resize makes a file exactly one byte over MaxObjFileSize without writing any text.
    // ReadObjModel must refuse it on size alone.
    ASSERT_TRUE(f.resize(MaxObjFileSize + 1));
    f.close();
    EXPECT_EQ(ReadObjModel(f.fileName(), false).Status, TObjStatus::Unreadable);
}

} // namespace
