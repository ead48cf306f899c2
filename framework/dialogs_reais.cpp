#include "framework/dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {
class DialogsReais : public Dialogs {
public:
    void aviso(const QString& texto, const QString& titulo) override {
        QMessageBox::warning(QApplication::activeWindow(),
                             titulo.isEmpty() ? QStringLiteral("Aviso") : titulo, texto,
                             QMessageBox::Ok);
    }
};

Dialogs* emUso = nullptr;
}  // namespace

Dialogs& dialogos() {
    static DialogsReais reais;
    return emUso ? *emUso : reais;
}

void defineDialogos(Dialogs* outros) {
    emUso = outros;
}
