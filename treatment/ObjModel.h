// Tooth models: the subset of Wavefront OBJ that the model files use, read
// into lists indexed from 1 as the drawer and the part lists expect them.
#pragma once
#include <QString>
#include <vector>

struct TPoint3f {
    float X = 0, Y = 0, Z = 0;
    bool operator==(const TPoint3f &) const = default;
};

struct TTexCoord {
    float U = 0, V = 0;
    bool operator==(const TTexCoord &) const = default;
};

// One polygon.  Its corner lists are 0-based; the values are the 1-based
// indices of the file.  TexCoordIndex and NormalIndex stay empty when the
// corners carry none.
struct TFace {
    int Count = 0;
    std::vector<int> VertexIndex, TexCoordIndex, NormalIndex;
};

// The faces of a group laid out for vertex arrays: a run of faces with the
// same corner count (3 or 4, or one face of any other count), every corner
// with its normal.  Built from the lists after reading and mirroring.
struct TDrawBatch {
    int Corners = 0;
    std::vector<float> Xyz, Normals;
};

struct TGroup {
    QString Name; // upper case, trimmed
    int FaceCount = 0;
    std::vector<TFace> Faces{1};
    int MaterialIndex = 0;
    // Empty when a corner lacks a normal: such a group is drawn face by face.
    std::vector<TDrawBatch> Batches;
};

// Every list keeps an unused element 0 so that the indices of the file
// address it directly; a count is the highest filled index.  Group 0 holds
// the faces read before the first group line and is never drawn.
struct TModel {
    QString Name;
    int VertexCount = 0, NormalCount = 0, TexCoordCount = 0, GroupCount = 0;
    std::vector<TPoint3f> Vertices{1}, Normals{1};
    std::vector<TTexCoord> TexCoords{1};
    std::vector<TGroup> Groups{1};
};

enum class TObjStatus { Ok, Missing, Unreadable };

struct TObjReadResult {
    TModel Model; // empty unless Status is Ok
    TObjStatus Status = TObjStatus::Ok;
    QString Error; // the line at fault, for Unreadable
};

// A model file larger than this is not a tooth: it is refused rather than
// read into memory.
constexpr qint64 MaxObjFileSize = 64 * 1024 * 1024;

// Lays out every group's faces for drawing (TGroup::Batches).
void BuildDrawBatches(TModel &model);

// Negates X of every vertex and normal.
TModel MirrorModel(TModel model);

// The model name: the file name up to its first "." when that stands after
// the first character.
QString ObjModelName(const QString &fileName);

// Reads OBJ text.  `mirror` negates X of vertices and normals (the left side
// of the mouth from the right-side files).  Numbers are read in the C locale;
// a malformed number or statement, or a face corner outside the lists, makes
// the text Unreadable.
TObjReadResult ParseObjText(const QByteArray &text, bool mirror, const QString &name = {});
TObjReadResult ReadObjModel(const QString &fileName, bool mirror);

// ReadObjModel for the scene: a missing file shows "Cannot find the model : "
// + the file name, an unreadable one "Cannot read the model : " + the file
// name and the fault; either way the model is empty and loading goes on.
TModel LoadObjModel(const QString &fileName, bool mirror);
