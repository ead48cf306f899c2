#pragma once

#include "reports/documento_relatorio.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// The printer dialog (printer, copies, page range from the first to the last page), then the chosen
// pages; false when the user cancelled or there is nothing to print.
bool imprimeComDialogo(const DocumentoRelatorio& documento, QWidget* pai);

// The page viewer of the reports: page-width zoom first, page buttons, the page number field
// (Enter, Page Up/Down across pages, Ctrl+Home/End, Home/End, arrows), the zoom list and a status
// line. The laid-out pages stay in memory, so moving between pages never lays the report out again.
class TCF_Preview7 : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Preview7(QWidget* parent = nullptr);

    // Shows the document modally (maximised) until the user closes the window.
    void Execute(DocumentoRelatorio documento);
    // Puts the document in the viewer without showing it (tests, Execute).
    void defineDocumento(DocumentoRelatorio documento);

    int paginaAtual() const { return pagina_; }
    int totalPaginas() const { return doc_.paginas.size(); }
    void vaiParaPagina(int pagina);  // 1-based, kept within the document
    bool executado() const { return executado_; }

    QLineEdit* edtPagina() const { return pagina_edt_; }
    QComboBox* cbZoom() const { return zoom_; }
    QLabel* status() const { return status_; }
    QScrollArea* visualizador() const { return area_; }

    static QStringList opcoesZoom();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void desenha();
    double dpiZoom() const;
    void imprime();
    bool teclaPagina(int tecla, Qt::KeyboardModifiers mods);

    DocumentoRelatorio doc_;
    int pagina_ = 1;
    bool executado_ = false;
    QLineEdit* pagina_edt_;
    QComboBox* zoom_;
    QLabel* folha_;
    QLabel* status_;
    QScrollArea* area_;
};
