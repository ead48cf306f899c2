#pragma once

#include "framework/estado_estacao.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// What the final classification asks the operator besides the module's dialogs (module/dialogs.h).
class DialogosClassificacao {
public:
    virtual ~DialogosClassificacao() = default;
    // TF_ClassificacaoFinalMotivo: the reasons ticked (codes) when "&Ok" is pressed; nothing when
    // cancelled. The list's rows are code, description and destination.
    virtual std::optional<QStringList> escolheMotivos(const QVector<OpcaoLista>& motivos) = 0;
    // An input box (Ctrl+Shift+D, the slaughter date).
    virtual std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo) = 0;
};

// The messages of the slaughter-line screens: the large message dialog, closing itself after
// 2800 ms unless told to wait.
void ExibeMensagem(const QString& texto, bool fechaSozinha = false);
// The message dialog with "&Cancelar": true when confirmed.
bool ConfirmaMensagem(const QString& texto, const QString& secundario = {});
