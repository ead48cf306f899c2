/*
 * Supplies Portuguese texts for Qt's standard buttons through a translator that answers only the
 * QPlatformTheme context. For every other context, and for any text not in its table, it returns
 * an empty string, so Qt keeps its own text.
 */
#include "framework/textos_botoes.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace {
class TextosBotoes : public QTranslator {
public:
    // No .qm file is loaded, so this override makes the translator report that it has texts.
    bool isEmpty() const override { return false; }

    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        if (qstrcmp(contexto, "QPlatformTheme") != 0)
            return {};
        static const QHash<QByteArray, QString> textos{
            {"Cancel", QStringLiteral("Cancelar")},
            {"&Yes", QStringLiteral("&Sim")},
            {"&No", QStringLiteral("&Não")},
            {"Yes to &All", QStringLiteral("Sim para &todos")},
            {"N&o to All", QStringLiteral("Nã&o para todos")},
            {"Close", QStringLiteral("Fechar")},
            {"Save", QStringLiteral("Salvar")},
            {"Open", QStringLiteral("Abrir")},
            {"Apply", QStringLiteral("Aplicar")},
            {"Abort", QStringLiteral("Abortar")},
            {"Retry", QStringLiteral("Tentar novamente")},
            {"Ignore", QStringLiteral("Ignorar")},
            {"Help", QStringLiteral("Ajuda")},
            {"Discard", QStringLiteral("Descartar")},
        };
        // value() gives an empty QString for unknown source texts, which Qt treats as having no
        // translation.
        return textos.value(QByteArray(texto));
    }
};
}  // namespace

void instalaTextosBotoes() {
    // The function-local static outlives every call. Removing it before installing means a
    // repeated call leaves a single copy installed.
    static TextosBotoes textos;
    QCoreApplication::removeTranslator(&textos);
    QCoreApplication::installTranslator(&textos);
}
