/*
 * Thin wrappers over the module's dialogs (dialogos()): a message that closes itself or waits, a
 * question with Cancel, and the gate for typing a badge by hand, which asks for a login and then
 * checks that user's permission.
 */
#include "classification/dialogos_classificacao.h"

#include "classification/consultas_classificacao.h"
#include "module/dialogs.h"

void ExibeMensagem(const QString& texto, bool fechaSozinha) {
    PedidoMensagem p;
    p.texto = texto;
    // 0 keeps the dialog open until the operator closes it.
    p.fechaAposMs = fechaSozinha ? 2800 : 0;
    dialogos().mensagem(p);
}

bool ConfirmaMensagem(const QString& texto, const QString& secundario) {
    PedidoMensagem p;
    p.texto = texto;
    p.textoSecundario = secundario;
    p.mostraCancelar = true;
    return dialogos().mensagem(p).confirmado;
}

bool AutorizaDigitacaoManual(bool pedeSenha) {
    if (!pedeSenha)
        return true;
    const auto usuario = dialogos().verificaSenha();
    if (!usuario)
        return false;
    if (!PermiteDigitacaoManual(*usuario)) {
        ExibeMensagem(QStringLiteral("\rUsuário sem permissão para digitação manual de Crachá! \r"
                                     "Verifique as permissões no cadastro de funcionário!"),
                      true);
        return false;
    }
    return true;
}
