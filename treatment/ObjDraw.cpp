/*
 * Draws a model group by group. Each group is matched by name to a part of the slot's state, and
 * that part's colour and transparency set the material. The group's polygons then go either
 * through prebuilt vertex arrays or through glBegin/glEnd, and groups whose name no part bears are
 * skipped.
 */
#include "ObjDraw.h"

#include "ObjModel.h"
#include "ToothStates.h"

#include <GL/gl.h>

namespace {

constexpr GLfloat Shininess = 40;

// The first part of the slot that bears the group's name, 0 for none.
int partOf(const TToothState &state, const QString &group)
{
    // Parts are searched from 1, so if two parts bear the same name, the lower one wins.
    for (int part = 1; part <= DrawnPartCount; ++part)
        if (state.Names[size_t(part)] == group)
            return part;
    return 0;
}

void setPartLook(const TToothState &state, int part, int transparencyMode)
{
    // Transparent parts draw unlit and blended: mode 1 as a 60% dark tint, mode 2 weighted by the
    // destination colour. Any other mode leaves lighting and blending as the previous part set
    // them.
    if (state.Transparent[size_t(part)]) {
        if (transparencyMode == 1) {
            glDisable(GL_LIGHTING);
            glEnable(GL_BLEND);
            glColor4f(0.08f, 0.01f, 0.01f, 0.6f);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else if (transparencyMode == 2) {
            glDisable(GL_LIGHTING);
            glEnable(GL_BLEND);
            glColor4f(0.4f, 0.14f, 0.14f, 0.35f);
            glBlendFunc(GL_SRC_ALPHA, GL_DST_COLOR);
        }
    } else {
        glEnable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glDisable(GL_LIGHT2);
        glEnable(GL_LIGHT1);
    }
    // One colour serves as diffuse, specular and ambient with alpha 1; unlit transparent parts
    // take the glColor instead.
    const TPartColor &c = state.Colors[size_t(part)];
    const GLfloat color[] = {c.R, c.G, c.B, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, color);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, color);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, color);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, Shininess);
}

// A corner's entry of an optional list: 0 when the corner has none.
int cornerIndex(const std::vector<int> &list, size_t corner)
{
    // A three-corner face whose list is {0, 7} gives 0 for corners 0 and 2.
    return corner < list.size() ? list[corner] : 0;
}

void sendCorners(const TModel &m, const TFace &f)
{
    for (size_t k = 0; k < size_t(f.Count); ++k) {
        // The normal and texture coordinate are set before glVertex, which takes the current ones.
        // Index 0 means the corner has none, and the last value set carries over.
        if (const int n = cornerIndex(f.NormalIndex, k); n > 0 && m.NormalCount > 0) {
            const TPoint3f &p = m.Normals[size_t(n)];
            glNormal3f(p.X, p.Y, p.Z);
        }
        if (const int t = cornerIndex(f.TexCoordIndex, k); t > 0 && m.TexCoordCount > 0) {
            const TTexCoord &c = m.TexCoords[size_t(t)];
            glTexCoord2f(c.U, c.V);
        }
        const TPoint3f &v = m.Vertices[size_t(f.VertexIndex[k])];
        glVertex3f(v.X, v.Y, v.Z);
    }
}

// The same polygons from the group's vertex arrays.  Texture coordinates
// are left out: no texture is ever bound.
void drawBatches(const TGroup &g)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    for (const TDrawBatch &b : g.Batches) {
        glVertexPointer(3, GL_FLOAT, 0, b.Xyz.data());
        glNormalPointer(GL_FLOAT, 0, b.Normals.data());
        const GLenum mode = b.Corners == 3 ? GL_TRIANGLES : b.Corners == 4 ? GL_QUADS : GL_POLYGON;
        glDrawArrays(mode, 0, GLsizei(b.Xyz.size() / 3));
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Each face is one polygon; runs of triangles and of quads go in one batch.
void drawFaces(const TModel &m, const TGroup &g)
{
    GLenum open = 0;
    // A group's face list starts at 1.
    for (size_t f = 1; f < g.Faces.size(); ++f) {
        const TFace &face = g.Faces[f];
        const GLenum mode = face.Count == 3 ? GL_TRIANGLES : face.Count == 4 ? GL_QUADS : GL_POLYGON;
        // One GL_POLYGON pair draws one polygon, so each such face closes its own pair; a run of
        // tri, tri, quad makes two glBegin/glEnd pairs.
        if (open && (mode != open || mode == GL_POLYGON)) {
            glEnd();
            open = 0;
        }
        if (!open) {
            glBegin(mode);
            open = mode;
        }
        sendCorners(m, face);
    }
    if (open)
        glEnd();
}

} // namespace

void DrawObjModel(const TModel &model, int slot, const TToothStates &states)
{
    const TToothState &state = states[slot];
    if (state.Names[30] == QLatin1String("DISYOK"))
        return;
    for (int g = 1; g <= model.GroupCount; ++g) {
        const TGroup &group = model.Groups[size_t(g)];
        const int part = partOf(state, group.Name);
        if (part == 0)
            continue;
        setPartLook(state, part, states.TransparencyMode);
        // The batches are empty for a group in which any corner lacks a normal.
        if (group.Batches.empty())
            drawFaces(model, group);
        else
            drawBatches(group);
    }
}
