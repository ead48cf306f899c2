/*
 * Builds, without widgets, what the reconcile dialog shows for a refused row. It provides the
 * column headings, the actions offered and one text line per field. The line's cells follow the
 * order of colunas: the field name, then the new value or, for a deletion, the original one, then
 * the conflicting value when any field has one, then for a change the original value. An
 * unassigned QVariant is shown everywhere as kInalterado.
 */
#include "framework/reconciliacao.h"

#include <QByteArray>

namespace Reconciliacao {

const QString kInalterado = QStringLiteral("<Inalterado>");

// The checks run in this order, so an unassigned value is "<Inalterado>", any byte array (even an
// empty one) is "(Binary)", and only then does a null value become an empty string.
QString textoValor(const QVariant& valor) {
    if (!valor.isValid())
        return kInalterado;
    // Byte arrays are tested before isNull, so a null byte array still reads "(Binary)".
    if (valor.metaType().id() == QMetaType::QByteArray)
        return QStringLiteral("(Binary)");
    if (valor.isNull())
        return QString();
    return valor.toString();
}

QString nomeTipo(TipoAtualizacao tipo) {
    switch (tipo) {
        case TipoAtualizacao::Alteracao:
            return QStringLiteral("Alteração");
        case TipoAtualizacao::Inclusao:
            return QStringLiteral("Inclusão");
        case TipoAtualizacao::Exclusao:
            return QStringLiteral("Exclusão");
    }
    return {};
}

QString nomeAcao(AcaoReconciliacao acao) {
    switch (acao) {
        case AcaoReconciliacao::Pular:
            return QStringLiteral("Pular");
        case AcaoReconciliacao::Cancelar:
            return QStringLiteral("Cancelar");
        case AcaoReconciliacao::Corrigir:
            return QStringLiteral("Corrigir");
        case AcaoReconciliacao::Atualizar:
            return QStringLiteral("Atualizar");
        case AcaoReconciliacao::Juntar:
            return QStringLiteral("Juntar");
        case AcaoReconciliacao::Abortar:
            return QStringLiteral("Abortar");
    }
    return {};
}

// Deletions carry no new values, so only inclusions and changes get the new-value column.
bool temColunaNovo(const ErroReconciliacao& erro) {
    return erro.tipo != TipoAtualizacao::Exclusao;
}

// A conflict exists as soon as one field has a current (server) value assigned; a row with no
// fields has none.
bool temConflito(const ErroReconciliacao& erro) {
    for (const CampoReconciliacao& c : erro.campos) {
        if (c.atual.isValid())
            return true;
    }
    return false;
}

// Example: a change with a conflict gives "Nome do Campo", "Alteração do Valor", "Valor
// Conflitante", "Valor Original". A deletion without a conflict gives "Nome do Campo", "Valor
// Original".
QStringList colunas(const ErroReconciliacao& erro) {
    QStringList c{QStringLiteral("Nome do Campo")};
    if (erro.tipo == TipoAtualizacao::Exclusao)
        c << QStringLiteral("Valor Original");
    else
        c << nomeTipo(erro.tipo) + QStringLiteral(" do Valor");
    if (temConflito(erro))
        c << QStringLiteral("Valor Conflitante");
    if (erro.tipo == TipoAtualizacao::Alteracao)
        c << QStringLiteral("Valor Original");
    return c;
}

// Pular, Cancelar and Corrigir are always offered; Atualizar and Juntar appear only when the
// server holds conflicting values.
QVector<AcaoReconciliacao> acoes(const ErroReconciliacao& erro) {
    QVector<AcaoReconciliacao> a{AcaoReconciliacao::Pular, AcaoReconciliacao::Cancelar,
                                 AcaoReconciliacao::Corrigir};
    if (temConflito(erro))
        a << AcaoReconciliacao::Atualizar << AcaoReconciliacao::Juntar;
    return a;
}

namespace {
// This is a linear search by exact field name; with duplicate names the first entry wins, and
// *achou is set on every path.
QString corrigido(const QVector<QPair<QString, QString>>& corrigidos, const QString& nome,
                  bool* achou) {
    for (const auto& c : corrigidos) {
        if (c.first == nome) {
            *achou = true;
            return c.second;
        }
    }
    *achou = false;
    return {};
}
}  // namespace

// Each field yields cells in the order of colunas(erro). The filters compare display texts, so a
// value counts as absent exactly when it shows kInalterado. If nothing survives the filters, the
// single "<Sem Registros>" line keeps the grid from being empty.
QVector<QStringList> linhas(const ErroReconciliacao& erro, AcaoReconciliacao acao,
                            bool somenteConflitantes, bool todosAlterados,
                            const QVector<QPair<QString, QString>>& corrigidos) {
    const bool novo = temColunaNovo(erro);
    const bool conflito = temConflito(erro);
    QVector<QStringList> resultado;
    for (const CampoReconciliacao& campo : erro.campos) {
        const QString textoNovo = novo ? textoValor(campo.novo) : kInalterado;
        const QString textoAtual = textoValor(campo.atual);
        const QString textoAntigo =
            erro.tipo == TipoAtualizacao::Inclusao ? kInalterado : textoValor(campo.antigo);
        // somenteConflitantes keeps only fields whose current value is assigned.
        if (somenteConflitantes && textoAtual == kInalterado)
            continue;
        if (todosAlterados && textoNovo == kInalterado)
            continue;
        QStringList linha{campo.nome};
        if (erro.tipo == TipoAtualizacao::Exclusao) {
            linha << textoAntigo;
        } else {
            bool editado = false;
            const QString texto = corrigido(corrigidos, campo.nome, &editado);
            // A corrected text replaces the new value only under Corrigir and only for fields
            // present in corrigidos. Cancelar and Atualizar show the new value as unchanged; every
            // other action shows it as sent.
            if (acao == AcaoReconciliacao::Corrigir && editado)
                linha << texto;
            else if (acao == AcaoReconciliacao::Cancelar || acao == AcaoReconciliacao::Atualizar)
                linha << kInalterado;
            else
                linha << textoNovo;
        }
        if (conflito)
            linha << textoAtual;
        // For a change the last cell shows the server's value when Juntar or Atualizar would take
        // it, and otherwise the original one. Example: Juntar with a current value of 5 and an
        // original of 3 shows 5.
        if (erro.tipo == TipoAtualizacao::Alteracao) {
            const bool mostraAtual =
                (acao == AcaoReconciliacao::Juntar || acao == AcaoReconciliacao::Atualizar) &&
                textoAtual != kInalterado;
            linha << (mostraAtual ? textoAtual : textoAntigo);
        }
        resultado << linha;
    }
    // The placeholder line has one cell, not one per column.
    if (resultado.isEmpty())
        resultado << QStringList{QStringLiteral("<Sem Registros>")};
    return resultado;
}

}  // namespace Reconciliacao
