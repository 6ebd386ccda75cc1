#include "ToothModelGenerator.h"

#include <QVector3D>
#include <cmath>
#include <functional>
#include <vector>

// Axes of every model: X mesiodistal with mesial at +X, Y along the tooth,
// Z buccolingual with buccal at +Z; 1 unit is about 1 mm.  A tooth is built
// crown up (the lower jaw's way) with its occlusal end at Y = 10.5, and the
// upper teeth are the same built upside down, so that both jaws meet at the
// scene's occlusal plane.

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double OcclusalY = 10.5;

enum class TKind { Incisor, Canine, Premolar, Molar };

struct TToothSpec {
    int File; // 11..18, 41..48, 51..55, 81..85
    TKind Kind;
    double W, B;   // crown width mesiodistal and buccolingual
    double Hc, Hr; // crown height and root length
    int Roots;
    bool Upper() const { return File / 10 == 1 || File / 10 == 5; }
};

// Widths follow the panorama's placement, so that neighbours touch there.
const TToothSpec Teeth[] = {
    {11, TKind::Incisor, 8.0, 7.0, 10.5, 13, 1},   {12, TKind::Incisor, 6.6, 6.0, 9.0, 13, 1},
    {13, TKind::Canine, 7.0, 8.0, 10.0, 17, 1},    {14, TKind::Premolar, 7.0, 9.0, 8.5, 14, 2},
    {15, TKind::Premolar, 7.0, 9.0, 8.0, 14, 1},   {16, TKind::Molar, 9.5, 11.0, 7.5, 12.5, 3},
    {17, TKind::Molar, 9.5, 11.0, 7.0, 11.5, 3},   {18, TKind::Molar, 8.5, 10.0, 6.5, 11, 3},
    {41, TKind::Incisor, 4.8, 6.0, 9.0, 12.5, 1},  {42, TKind::Incisor, 6.0, 6.5, 9.5, 14, 1},
    {43, TKind::Canine, 6.8, 7.5, 11.0, 16, 1},    {44, TKind::Premolar, 6.8, 7.5, 8.5, 14, 1},
    {45, TKind::Premolar, 6.8, 8.0, 8.0, 14.5, 1}, {46, TKind::Molar, 10.5, 10.0, 7.5, 14, 2},
    {47, TKind::Molar, 10.5, 10.0, 7.0, 13, 2},    {48, TKind::Molar, 10.0, 9.5, 7.0, 11, 2},
    {51, TKind::Incisor, 6.5, 5.0, 6.0, 10, 1},    {52, TKind::Incisor, 5.1, 4.8, 5.6, 11, 1},
    {53, TKind::Canine, 7.0, 7.0, 6.5, 13, 1},     {54, TKind::Molar, 7.3, 8.5, 5.1, 10, 3},
    {55, TKind::Molar, 9.5, 10.0, 5.7, 11, 3},     {81, TKind::Incisor, 4.2, 4.0, 5.0, 9, 1},
    {82, TKind::Incisor, 4.8, 4.3, 5.3, 10, 1},    {83, TKind::Canine, 4.8, 5.5, 6.0, 11, 1},
    {84, TKind::Molar, 8.0, 7.5, 5.5, 9, 2},       {85, TKind::Molar, 10.0, 9.0, 5.5, 10, 2},
};

// The panorama's X of the permanent teeth 1..8 of the upper and lower jaw
// (the scene's placement table) and the jaw-frame scale of the central ones.
const double UpperX[] = {-4.3, -11, -18, -25, -32, -41, -51, -60};
const double LowerX[] = {-2.6, -9, -15.5, -22.5, -29, -38, -49, -59};

double smoothstep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}
double signedPow(double v, double e)
{
    return std::copysign(std::pow(std::abs(v), e), v);
}
// A rounded rectangle's outline: unit half-widths, angle 0 at buccal (+Z), 90 degrees at mesial (+X).
double outlineX(double theta)
{
    return signedPow(std::sin(theta), 2 / 2.6);
}
double outlineZ(double theta)
{
    return signedPow(std::cos(theta), 2 / 2.6);
}
// A fixed roughness for fracture surfaces, 0..1.
double jag(double theta, double h = 0)
{
    return 0.5 + 0.5 * std::sin(5 * theta + 2 * h) * std::cos(3 * theta + 1 + 5 * h);
}

class TMesh {
  public:
    using Surface = std::function<QVector3D(double s, double t)>;
    using Inside = std::function<QVector3D(QVector3D p)>;
    using Group = std::function<const char *(double s, double t)>;

    // A grid of quads over s, t in [0, 1] with smooth normals pointing away
    // from `inside`.
    void patch(const Surface &P, int ns, int nt, const Group &group, const Inside &inside)
    {
        const int base = int(vertices_.size());
        for (int j = 0; j <= nt; ++j)
            for (int i = 0; i <= ns; ++i) {
                const double s = double(i) / ns, t = double(j) / nt, e = 1e-4;
                const QVector3D p = P(s, t);
                // derivatives, not differences: small parts keep a usable normal
                const double s0 = std::max(s - e, 0.0), s1 = std::min(s + e, 1.0);
                const double t0 = std::max(t - e, 0.0), t1 = std::min(t + e, 1.0);
                QVector3D n = QVector3D::crossProduct((P(s1, t) - P(s0, t)) / float(s1 - s0),
                                                      (P(s, t1) - P(s, t0)) / float(t1 - t0));
                const QVector3D out = p - inside(p);
                if (n.length() < 1e-4f)
                    n = out;
                n.normalize();
                if (QVector3D::dotProduct(n, out) < 0)
                    n = -n;
                vertices_.push_back(p);
                normals_.push_back(n);
            }
        for (int j = 0; j < nt; ++j)
            for (int i = 0; i < ns; ++i) {
                const int a = base + j * (ns + 1) + i + 1; // 1-based
                faces(group((i + 0.5) / ns, (j + 0.5) / nt)).push_back({a, a + 1, a + ns + 2, a + ns + 1});
            }
    }

    void patch(const Surface &P, int ns, int nt, const char *group, const Inside &inside)
    {
        patch(
            P, ns, nt, [group](double, double) { return group; }, inside);
    }

    void ellipsoid(const char *group, QVector3D c, QVector3D r, int ns = 10, int nt = 6)
    {
        patch(
            [c, r](double s, double t) {
                const double th = 2 * Pi * s, ph = Pi * t;
                return c + QVector3D(r.x() * std::sin(ph) * std::sin(th), r.y() * std::cos(ph),
                                     r.z() * std::sin(ph) * std::cos(th));
            },
            ns, nt, group, [c](QVector3D) { return c; });
    }

    // A closed rounded column around the Y axis at (cx, cz) between y0 and y1.
    void column(const char *group, double cx, double cz, double hx, double hz, double y0, double y1, int ns = 12)
    {
        const auto ring = [=](double s, double y, double k) {
            return QVector3D(float(cx + k * hx * outlineX(2 * Pi * s)), float(y),
                             float(cz + k * hz * outlineZ(2 * Pi * s)));
        };
        const QVector3D mid(float(cx), float((y0 + y1) / 2), float(cz));
        patch([=](double s, double t) { return ring(s, y0 + t * (y1 - y0), 1); }, ns, 2, group,
              [=](QVector3D p) { return QVector3D(mid.x(), p.y(), mid.z()); });
        for (double y : {y0, y1})
            patch([=](double s, double t) { return ring(s, y, t); }, ns, 1, group, [=](QVector3D) { return mid; });
    }

    // OBJ text; `flipY` turns a crown-up model into an upper tooth.
    QByteArray text(const QString &title, bool flipY) const
    {
        auto num = [](float v) {
            QByteArray s = QByteArray::number(double(v), 'f', 3);
            return s == "-0.000" ? QByteArray("0.000") : s;
        };
        const float fy = flipY ? -1.0f : 1.0f;
        QByteArray out = "# " + title.toUtf8() + "\n# Made by tools/toothmodels (make_tooth_models); do not edit.\n";
        for (const QVector3D &v : vertices_)
            out += "v " + num(v.x()) + ' ' + num(fy * v.y()) + ' ' + num(v.z()) + '\n';
        for (const QVector3D &n : normals_)
            out += "vn " + num(n.x()) + ' ' + num(fy * n.y()) + ' ' + num(n.z()) + '\n';
        for (const auto &[name, quads] : groups_) {
            out += "g " + name + '\n';
            for (const auto &q : quads) {
                out += 'f';
                for (int i : q)
                    out += ' ' + QByteArray::number(i) + "//" + QByteArray::number(i);
                out += '\n';
            }
        }
        return out;
    }

  private:
    std::vector<std::array<int, 4>> &faces(const char *group)
    {
        for (auto &[name, quads] : groups_)
            if (name == group)
                return quads;
        groups_.emplace_back(QByteArray(group), std::vector<std::array<int, 4>>{});
        return groups_.back().second;
    }

    std::vector<QVector3D> vertices_, normals_;
    std::vector<std::pair<QByteArray, std::vector<std::array<int, 4>>>> groups_;
};

// One tooth's shape: the crown's outline by height, its occlusal surface and
// its roots.
class TTooth {
  public:
    explicit TTooth(const TToothSpec &s) : s_(s), yc_(OcclusalY - s.Hc) {}

    // Half-widths of the crown at height h (0 at the neck, 1 at the occlusal end).
    double a(double h) const
    {
        double v = s_.W / 2 * (0.72 + 0.28 * std::sin(std::min(h / 0.65, 1.0) * Pi / 2));
        if (s_.Kind == TKind::Canine && h > 0.6)
            v *= 1 - 0.55 * std::pow((h - 0.6) / 0.4, 1.5);
        else if (posterior() && h > 0.65)
            v *= 1 - 0.12 * std::pow((h - 0.65) / 0.35, 2);
        return v;
    }
    double b(double h) const
    {
        if (!posterior())
            return s_.B / 2 * (h < 0.3 ? 0.92 + 0.08 * h / 0.3 : 1 - 0.72 * std::pow((h - 0.3) / 0.7, 1.3));
        const double v = s_.B / 2 * (0.85 + 0.15 * std::sin(std::min(h / 0.5, 1.0) * Pi / 2));
        return h > 0.7 ? v * (1 - 0.12 * std::pow((h - 0.7) / 0.3, 2)) : v;
    }
    // Height of the occlusal surface above the crown's top ring: cusps at
    // the rim, a fossa in the middle; a rounded edge for the front teeth.
    double cap(double theta, double r) const
    {
        switch (s_.Kind) {
        case TKind::Premolar:
            return s_.Hc * (0.10 * r * (0.55 + 0.45 * std::cos(2 * theta)) - 0.07 * (1 - r));
        case TKind::Molar:
            return s_.Hc * (0.09 * r * (0.55 + 0.45 * std::cos(4 * (theta - Pi / 4))) - 0.07 * (1 - r));
        case TKind::Canine:
            return 0.7 * (1 - r * r);
        case TKind::Incisor:
            return 0.3 * (1 - r * r);
        }
        return 0;
    }
    QVector3D crown(double theta, double h, double inset = 1) const
    {
        const double top = s_.Hc + cap(theta, 1);
        return QVector3D(float(inset * a(h) * outlineX(theta)), float(yc_ + h * top),
                         float(inset * b(h) * outlineZ(theta)));
    }
    QVector3D occlusal(double theta, double r, double drop = 0) const
    {
        return QVector3D(float(r * a(1) * outlineX(theta)), float(yc_ + s_.Hc + cap(theta, r) - drop),
                         float(r * b(1) * outlineZ(theta)));
    }

    // Root j's centre line at depth u (0 at the neck, 1 at the apex); the
    // roots of a multi-rooted tooth part below a common trunk.
    QVector3D rootCentre(int j, double u) const
    {
        const QVector3D split = rootOffset(j) * float(std::sqrt(smoothstep((u - 0.1) / 0.9)));
        return QVector3D(float(-0.8 * u * u) + split.x(), float(yc_ - u * s_.Hr), split.z());
    }
    double rootScale(double u) const
    {
        const double k = s_.Roots == 1 ? 0.95 : 0.5;
        return k * std::sqrt(std::max(0.0, 1 - std::pow(u, 1.6))) * (1 - 0.3 * u);
    }
    QVector3D apex() const { return rootCentre(0, 1); }

    void anatomy(TMesh &m) const
    {
        const auto axis = [](QVector3D p) { return QVector3D(0, p.y(), 0); };
        const QVector3D middle(0, float(yc_ + s_.Hc / 2), 0);
        // crown sides: the neck band and the four surfaces
        m.patch([this](double s, double t) { return crown(2 * Pi * s, t); }, 24, 8,
                [](double s, double t) { return sideGroup(2 * Pi * s, t); }, axis);
        // occlusal surface: the middle (O) and the rim (I)
        m.patch([this](double s, double t) { return occlusal(2 * Pi * s, 1 - t); }, 24, 4,
                [](double, double t) { return t < 0.5 ? "I" : "O"; }, [middle](QVector3D) { return middle; });
        // root: a trunk and each root, closed at the neck
        const double trunk = s_.Roots == 1 ? 1.0 : 0.35;
        m.patch([this, trunk](double s, double t) { return rootRing(-1, 2 * Pi * s, t * trunk); }, 12,
                s_.Roots == 1 ? 8 : 3, "KOK", axis);
        for (int j = 0; s_.Roots > 1 && j < s_.Roots; ++j)
            m.patch([this, j](double s, double t) { return rootRing(j, 2 * Pi * s, 0.15 + 0.85 * t); }, 12, 6, "KOK",
                    [this, j](QVector3D p) { return rootAxis(j, p.y()); });
        m.patch([this](double s, double t) { return rootRing(-1, 2 * Pi * s, 0, 1 - t); }, 12, 1, "KOK",
                [this](QVector3D) { return QVector3D(0, float(yc_ - 1), 0); });
        // caries on the buccal face
        m.ellipsoid("CURUK", QVector3D(float(s_.W * 0.12), float(yc_ + 0.62 * s_.Hc), float(b(0.62) * 0.97)),
                    QVector3D(float(s_.W * 0.14), float(s_.Hc * 0.09), 0.45f), 8, 6);
        fractures(m, axis, middle);
    }

    void objects(TMesh &m) const
    {
        const double r = std::min(a(0), b(0));
        const auto axis = [](QVector3D p) { return QVector3D(0, p.y(), 0); };
        // an implant: threaded screw and abutment
        m.patch(
            [this, r](double s, double t) {
                const double th = 2 * Pi * s, y = yc_ + 1 - t * (s_.Hr * 0.85 + 1);
                const double rad = r * 0.5 * (1 + 0.12 * std::sin(2 * Pi * t * 7)) * (1 - 0.35 * t * t * t);
                return QVector3D(float(rad * std::sin(th)), float(y), float(rad * std::cos(th)));
            },
            10, 20, "IMPLANT", axis);
        m.column("IMPLANT", 0, 0, r * 0.35, r * 0.35, yc_ + 1, yc_ + s_.Hc * 0.55);
        // canal fillings, one per root, and a pin
        for (int j = 0; j < s_.Roots; ++j)
            m.patch(
                [this, j](double s, double t) {
                    const double u = 0.05 + 0.9 * t;
                    const QVector3D c = s_.Roots == 1 ? rootCentre(0, u) : rootCentre(j, u);
                    const double rad = 0.45 * (1 - 0.6 * t);
                    return c + QVector3D(float(rad * std::sin(2 * Pi * s)), 0, float(rad * std::cos(2 * Pi * s)));
                },
                6, 6, "KANAL", [this, j](QVector3D p) { return rootAxis(s_.Roots == 1 ? -1 : j, p.y()); });
        m.column("PIN", 0, 0, 0.55, 0.55, yc_ - s_.Hr * 0.45, yc_ + s_.Hc * 0.4, 10);
        // a cast post and core
        m.column("DOKUM", 0, 0, 0.7, 0.7, yc_ - s_.Hr * 0.55, yc_, 10);
        m.patch(
            [this](double s, double t) {
                const double th = 2 * Pi * s, k = 0.6 - 0.2 * t;
                return QVector3D(float(k * a(0) * outlineX(th)), float(yc_ + t * s_.Hc * 0.7),
                                 float(k * b(0) * outlineZ(th)));
            },
            16, 3, "DOKUM", axis);
        m.patch(
            [this](double s, double t) {
                const double th = 2 * Pi * s, k = 0.4 * (1 - t);
                return QVector3D(float(k * a(0) * outlineX(th)), float(yc_ + s_.Hc * 0.7),
                                 float(k * b(0) * outlineZ(th)));
            },
            16, 1, "DOKUM", [this](QVector3D) { return QVector3D(0, float(yc_), 0); });
        // an orthodontic bracket on the buccal face
        m.column("BRAKET", 0, b(0.5) + 0.4, s_.W * 0.22, 0.5, yc_ + s_.Hc * 0.35, yc_ + s_.Hc * 0.65, 8);
        // rings around the crown: a clasp, the crown margin
        ring(m, "KROSE", 0.45, 1.06, 0.3);
        ring(m, "KAPLAMA", 0.02, 1.03, 0.22);
        // a prosthesis flange around the neck
        m.patch(
            [this](double s, double t) {
                const double th = 2 * Pi * s, bulge = 1.25 + 0.1 * std::sin(Pi * t);
                return QVector3D(float(bulge * a(0) * outlineX(th)), float(yc_ - 4 + t * 5.5),
                                 float(bulge * b(0) * outlineZ(th)));
            },
            24, 4, "PROTEZ", axis);
        // bridge connectors at both contacts
        for (double side : {1.0, -1.0})
            m.column("KOPRU", side * (a(0.6) + 0.1), 0, 0.6, b(0.6) * 0.55, yc_ + s_.Hc * 0.4, yc_ + s_.Hc * 0.8, 8);
        // the pulp opened at the neck, seen through the opened root
        m.ellipsoid("AMPUTASYON", QVector3D(0, float(yc_ - 0.5), 0),
                    QVector3D(float(a(0) * 0.35), 3.0f, float(b(0) * 0.35)));
        // an abscess at the apex and a cyst around it
        m.ellipsoid("APSE", apex() + QVector3D(0, -0.8f, 0), QVector3D(1.8f, 1.8f, 1.8f));
        m.ellipsoid("KIST", apex() + QVector3D(0, -0.8f, -1.8f), QVector3D(3.2f, 3.2f, 1.0f));
        // a glass-ionomer filling at the buccal neck
        m.ellipsoid("CAMIONOMER", QVector3D(0, float(yc_ + 0.18 * s_.Hc), float(b(0.18) * 0.97)),
                    QVector3D(float(s_.W * 0.28), float(s_.Hc * 0.11), 0.45f));
    }

  private:
    bool posterior() const { return s_.Kind == TKind::Premolar || s_.Kind == TKind::Molar; }

    static const char *sideGroup(double theta, double h)
    {
        const double deg = std::fmod(theta * 180 / Pi + 405, 360); // 0..90 buccal, 90..180 mesial ...
        if (h < 0.3)
            return deg < 90 ? "V" : deg >= 180 && deg < 270 ? "F" : "MINE";
        const char *sides[] = {"B", "M", "L", "D"};
        return sides[int(deg / 90) % 4];
    }

    QVector3D rootOffset(int j) const
    {
        const float w = float(s_.W), bb = float(s_.B);
        if (s_.Roots == 3) {
            const QVector3D upperMolar[] = {
                {0.28f * w, 0, 0.22f * bb}, {-0.28f * w, 0, 0.22f * bb}, {0, 0, -0.26f * bb}};
            return upperMolar[j];
        }
        if (s_.Roots == 2)
            return s_.Kind == TKind::Molar ? QVector3D(j == 0 ? 0.27f * w : -0.27f * w, 0, 0)
                                           : QVector3D(0, 0, j == 0 ? 0.22f * bb : -0.22f * bb);
        return {};
    }
    // j = -1: the trunk or single root
    QVector3D rootAxis(int j, float y) const
    {
        const double u = std::clamp((yc_ - y) / s_.Hr, 0.0, 1.0);
        const QVector3D c = j < 0 ? rootCentre(0, s_.Roots == 1 ? u : 0) : rootCentre(j, u);
        return QVector3D(c.x(), y, c.z());
    }
    QVector3D rootRing(int j, double theta, double u, double k = 1) const
    {
        const double scale =
            j < 0 ? (s_.Roots == 1 ? rootScale(u) : 0.95 - 0.25 * u) * k : rootScale((u - 0.15) / 0.85);
        const QVector3D c =
            j < 0 ? (s_.Roots == 1 ? rootCentre(0, u) : QVector3D(0, float(yc_ - u * s_.Hr), 0)) : rootCentre(j, u);
        return c + QVector3D(float(scale * a(0) * outlineX(theta)), 0, float(scale * b(0) * outlineZ(theta)));
    }

    void ring(TMesh &m, const char *group, double h, double grow, double thick) const
    {
        m.patch(
            [=, this](double s, double t) {
                const double th = 2 * Pi * s, ps = 2 * Pi * t;
                const QVector3D c = crown(th, h, grow);
                const QVector3D out = QVector3D(c.x(), 0, c.z()).normalized();
                return c + out * float(thick * std::cos(ps)) + QVector3D(0, float(thick * std::sin(ps)), 0);
            },
            20, 4, group,
            [=, this](QVector3D p) {
                const double th = std::atan2(double(p.x()), double(p.z()));
                return crown(th, h, grow);
            });
    }

    void fractures(TMesh &m, const TMesh::Inside &axis, QVector3D middle) const
    {
        // the neck's stump with a broken top
        const auto stumpTop = [](double th) { return 0.12 + 0.08 * jag(th); };
        m.patch([this, stumpTop](double s, double t) { return crown(2 * Pi * s, t * stumpTop(2 * Pi * s)); }, 24, 1,
                "KIRIK_SERVIKAL", axis);
        m.patch(
            [this, stumpTop](double s, double t) {
                const double th = 2 * Pi * s, h = stumpTop(th);
                const QVector3D rim = crown(th, h);
                const float k = float(1 - t);
                return QVector3D(rim.x() * k, float(yc_ + s_.Hc * h * (0.8 + 0.2 * k)), rim.z() * k);
            },
            24, 1, "KIRIK_SERVIKAL", [this](QVector3D) { return QVector3D(0, float(yc_ - 2), 0); });
        // a broken wall, set back inside the lost surface
        const std::pair<const char *, double> walls[] = {
            {"KIRIK_BUCCAL", -45}, {"KIRIK_MESSIAL", 45}, {"KIRIK_LINGUAL", 135}, {"KIRIK_DISTAL", 225}};
        for (const auto &[group, from] : walls)
            m.patch(
                [this, from](double s, double t) {
                    const double th = (from + 90 * s) * Pi / 180, h = 0.3 + 0.7 * t;
                    return crown(th, h, 0.78 + 0.06 * jag(th, h));
                },
                6, 4, group, axis);
        // the occlusal surface broken away
        m.patch(
            [this](double s, double t) {
                const double th = 2 * Pi * s;
                return occlusal(th, 1 - t, s_.Hc * 0.25 * (1 - 0.3 * jag(th, t)));
            },
            24, 2, "KIRIK_O", [middle](QVector3D) { return middle; });
    }

    TToothSpec s_;
    double yc_; // height of the neck
};

// A prosthesis piece: gum over the neck of tooth `spec`, centred at x and z.
void prosthesisPiece(TMesh &m, const QByteArray &group, const TToothSpec &spec, double x, double z, double widthScale)
{
    const double neck = OcclusalY - spec.Hc;
    m.column(group.constData(), x, z, spec.W / 2 * widthScale * 1.02, spec.B / 2 + 1.2, neck - 7, neck + 1.5, 16);
}

const TToothSpec &spec(int file)
{
    for (const TToothSpec &s : Teeth)
        if (s.File == file)
            return s;
    throw std::logic_error("no such tooth");
}

} // namespace

std::map<QString, QByteArray> GenerateToothModels()
{
    std::map<QString, QByteArray> files;
    for (const TToothSpec &s : Teeth) {
        const TTooth tooth(s);
        TMesh dis;
        tooth.anatomy(dis);
        const bool permanent = s.File < 50;
        if (!permanent)
            tooth.objects(dis); // primary teeth have no object file
        files[QStringLiteral("Dis%1.Obj").arg(s.File)] = dis.text(QStringLiteral("Tooth %1").arg(s.File), s.Upper());
        if (permanent) {
            TMesh obje;
            tooth.objects(obje);
            files[QStringLiteral("Obje%1.Obj").arg(s.File)] =
                obje.text(QStringLiteral("Treatment objects of tooth %1").arg(s.File), s.Upper());
        }
    }
    // Panoramic prostheses: the upper one is drawn in the upper jaw's frame,
    // the lower one in the frame of tooth 41 (scaled 1.1 and moved by -2.6),
    // and both hold the pieces of the side that is not mirrored.
    TMesh panoUpper, panoLower, fullUpper, fullLower;
    for (int n = 1; n <= 8; ++n) {
        const TToothSpec &up = spec(10 + n), &low = spec(40 + n);
        prosthesisPiece(panoUpper, "PR" + QByteArray::number(10 + n), up, UpperX[n - 1], 0, n == 1 ? 0.9 : 1);
        prosthesisPiece(panoLower, "PR" + QByteArray::number(30 + n), low, -LowerX[n - 1] / 1.1 + 2.6, 0, 1 / 1.1);
        // the full prostheses stand on an arch
        const double angle = (n - 0.5) * 11 * Pi / 180;
        prosthesisPiece(fullUpper, "PR" + QByteArray::number(10 + n), up, -26 * std::sin(angle),
                        26 * std::cos(angle) - 18, 1);
        prosthesisPiece(fullLower, "PR" + QByteArray::number(30 + n), low, 23 * std::sin(angle),
                        23 * std::cos(angle) - 16, 1);
    }
    files[QStringLiteral("PanoUstProtez.Obj")] = panoUpper.text(QStringLiteral("Upper prosthesis, panorama"), true);
    files[QStringLiteral("PanoAltProtez.Obj")] = panoLower.text(QStringLiteral("Lower prosthesis, panorama"), false);
    files[QStringLiteral("Protez.Obj")] = fullUpper.text(QStringLiteral("Upper full prosthesis"), true);
    files[QStringLiteral("AltProtez.Obj")] = fullLower.text(QStringLiteral("Lower full prosthesis"), false);
    // The palates: a vault over the upper arch, a floor under the lower one.
    for (const auto &[file, group, depth] :
         {std::tuple{"UstDamak.Obj", "USTDAMAK", 7.0}, std::tuple{"AltDamak.Obj", "ALTDAMAK", 3.0}}) {
        TMesh m;
        m.patch(
            [depth](double s, double t) {
                const double th = (s - 0.5) * 1.2 * Pi, r = 1 - t;
                return QVector3D(float(26 * r * std::sin(th)), float(OcclusalY + 2 + depth * (1 - r * r)),
                                 float(24 * r * std::cos(th) - 14));
            },
            16, 6, group, [](QVector3D) { return QVector3D(0, float(OcclusalY - 10), -14); });
        files[QLatin1String(file)] =
            m.text(QStringLiteral("Palate"), QLatin1String(file) == QLatin1String("UstDamak.Obj"));
    }
    return files;
}
