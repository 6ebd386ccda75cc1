// The template designer: the bands drawn one under the other at their
// height, their elements placed on them and moved with the mouse, and a
// property panel for the page, the selected band or the selected element.
// It edits a copy of the document; "Kaydet" writes it to its file.
#pragma once
#include "ReportDocument.h"

#include <QDialog>

class QFormLayout;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QWidget;

namespace report {

class Data;

class ReportDesigner : public QDialog {
    Q_OBJECT
  public:
    ReportDesigner(Document document, QString path, const Data &data, QWidget *parent = nullptr);

    const Document &CurrentDocument() const { return doc_; }
    // Selection: band -1 is the page; element -1 is the band itself.
    void Select(int band, int element);
    int SelectedBand() const { return band_; }
    int SelectedElement() const { return element_; }

    void AddBand(BandKind kind);
    void AddElement(ElementKind kind);
    void DeleteSelected();
    // Moves the selected element to x, y of its band (millimetres, kept inside the band).
    void MoveSelected(double x, double y);
    bool Save();
    void Preview();
    bool IsModified() const { return modified_; }

    QGraphicsScene *Scene() const { return scene_; }
    QWidget *Properties() const { return properties_; }

    // Pixels per millimetre on the canvas.
    static constexpr double Scale = 3.0;
    static constexpr double BandCaptionHeight = 5.0; // millimetres

  protected:
    void reject() override;

  private:
    void rebuildScene();
    void rebuildProperties();
    void changed();
    Element *selectedElement();
    Band *selectedBand();
    QStringList columnsOf(const QString &table) const;

    Document doc_;
    QString path_;
    const Data &data_;
    int band_ = -1, element_ = -1;
    bool modified_ = false;
    bool rebuilding_ = false;
    QGraphicsScene *scene_;
    QGraphicsView *view_;
    QWidget *properties_;
    QFormLayout *form_;
    QLabel *status_;
};

} // namespace report
