/*
 * An editable, in-memory table model over the result of a SQL query, which it can later write back
 * to one table. reabre loads every row; edits go through a buffer (edita or defineValor, then
 * grava or cancela) and mark each row Inalterada, Modificada or Inserida, while deleted rows move
 * to excluidas_. aplicaAtualizacoes writes all pending rows in one transaction and, on a failure,
 * asks the user through dialogos() how to reconcile before trying again. The rows, deleted log,
 * buffer, current row and state are shared by every method. defineSql, param and defineTabela must
 * come before abre, and key flags can only be set once the fields exist (for example in
 * aposAbrir).
 */
#include "framework/conjunto_editavel.h"

#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/identificador.h"

#include <QDateTime>

namespace {
// Message for an UPDATE or DELETE that touched no row; it is raised with the state "VELTA", which
// aplicaAtualizacoes reads as a conflict rather than a database error.
const QString kRegistroAlterado =
    QStringLiteral("Registro não encontrado ou alterado por outro usuário.");

// Quotes an identifier and doubles any inner double quote, so a"b becomes "a""b" and the name
// keeps its exact spelling and case.
QString citado(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// Two nulls are equal and a null never equals a non-null. Otherwise the values are equal if
// QVariant compares them equal or their text matches, so the integer 5 and the string "5" count as
// equal.
bool iguais(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b || a.toString() == b.toString();
}
}  // namespace

ConjuntoEditavel::ConjuntoEditavel(const QString& nome, QObject* parent)
    : QAbstractTableModel(parent), nome_(nome) {
    setObjectName(nome);
}

// New SQL text drops the parameters bound to the old text; nothing runs until the next reabre.
void ConjuntoEditavel::defineSql(const QString& sql) {
    sql_ = sql;
    params_.clear();
}

// A name already bound gets the new value in place, and a new name is appended. The list is bound
// again on every reabre.
void ConjuntoEditavel::param(const QString& nome, const QVariant& valor) {
    for (auto& p : params_) {
        if (p.first == nome) {
            p.second = valor;
            return;
        }
    }
    params_.append({nome, valor});
}

// The name is checked because tabela_ is pasted unquoted into the INSERT, UPDATE, DELETE and
// SELECT text. A "schema.table" form is read by leObrigatorios.
void ConjuntoEditavel::defineTabela(const QString& tabela) {
    exigeIdentificador(tabela, QStringLiteral("tabela"));
    tabela_ = tabela;
}

QSqlDatabase ConjuntoEditavel::banco() const {
    return conexaoOuPrincipal(banco_);
}

// An open set is left as it is; reabre is what reloads it.
void ConjuntoEditavel::abre() {
    if (ativo())
        return;
    reabre();
}

// The query is read in full before the rows and fields shown are replaced: when it fails, what
// was shown stays.
void ConjuntoEditavel::reabre() {
    Consulta c(banco(), sql_);
    for (const auto& p : params_)
        c.param(p.first, p.second);
    c.executa();
    QVector<CampoConjunto> campos;
    for (int i = 0; i < c.colunas(); ++i) {
        CampoConjunto campo;
        campo.nome = c.nomeColuna(i);
        campo.tipo = c.tipo(i);
        campos << campo;
    }
    // Each row gets a fresh id from proximoId_, and ids are never reused across reopenings, so a
    // failure or a skipped id always names a single row. original is the baseline for change
    // detection and for key conditions.
    QVector<Linha> linhas;
    while (c.proximo()) {
        Linha l;
        l.id = proximoId_++;
        for (int i = 0; i < campos.size(); ++i)
            l.valores << c.valor(i);
        l.original = l.valores;
        linhas << l;
    }
    // aposAbrir runs inside the reset and after leObrigatorios, so it can set flags, keys or
    // titles before any view reads the new fields.
    beginResetModel();
    campos_ = campos;
    linhas_ = linhas;
    excluidas_.clear();
    buffer_.clear();
    // The first row becomes current, or -1 when the query returned none.
    atual_ = linhas_.isEmpty() ? -1 : 0;
    estado_ = EstadoConjunto::Navegando;
    leObrigatorios();
    if (aposAbrir)
        aposAbrir(*this);
    endResetModel();
    emit abriu();
    emit mudouEstado();
    emit mudouLinhaAtual(atual_);
}

// Marks as required every field whose column is NOT NULL with no default. The schema is the text
// before the first dot, or "public", and both names are lower-cased: "Vendas.Pedido" gives schema
// "vendas" and table "pedido". Columns the query did not return are ignored.
void ConjuntoEditavel::leObrigatorios() {
    if (tabela_.isEmpty())
        return;
    const int ponto = tabela_.indexOf(QLatin1Char('.'));
    Consulta c(banco(), QStringLiteral(
                            "SELECT column_name FROM information_schema.columns "
                            "WHERE table_schema = :esquema AND table_name = :tabela "
                            "AND is_nullable = 'NO' AND column_default IS NULL"));
    c.param(QStringLiteral("esquema"), ponto < 0 ? QStringLiteral("public") : tabela_.left(ponto).toLower());
    c.param(QStringLiteral("tabela"), tabela_.mid(ponto + 1).toLower());
    c.executa();
    while (c.proximo()) {
        const int i = indiceCampo(c.valor(0).toString());
        if (i >= 0)
            campos_[i].obrigatorio = true;
    }
}

// Pending edits, inserts and deletions are discarded without reaching the database.
void ConjuntoEditavel::fecha() {
    if (!ativo())
        return;
    beginResetModel();
    campos_.clear();
    linhas_.clear();
    excluidas_.clear();
    buffer_.clear();
    atual_ = -1;
    estado_ = EstadoConjunto::Fechado;
    endResetModel();
    emit mudouEstado();
}

int ConjuntoEditavel::indiceCampo(const QString& nome) const {
    // The server folds unquoted names to lower case; callers may write them either way.
    for (int i = 0; i < campos_.size(); ++i) {
        if (campos_[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Unlike indiceCampo, a missing name raises ErroVelta naming this set and the field.
int ConjuntoEditavel::coluna(const QString& nome) const {
    const int i = indiceCampo(nome);
    if (i < 0)
        throw ErroVelta(QStringLiteral("%1: Campo '%2' não encontrado.").arg(nome_, nome));
    return i;
}

CampoConjunto& ConjuntoEditavel::campo(const QString& nome) {
    return campos_[coluna(nome)];
}

// Names not found are skipped. The flags are replaced as a whole and the field stops being
// required, so grava no longer rejects it when empty.
void ConjuntoEditavel::SetFlagField(const QStringList& nomes, int flags) {
    for (const QString& n : nomes) {
        const int i = indiceCampo(n);
        if (i < 0)
            continue;
        campos_[i].flags = flags;
        campos_[i].obrigatorio = false;
    }
}

// Key fields, matched case-insensitively, get exactly update, where and key flags. Other fields
// only lose pfInWhere; any other flag they carry, pfInKey included, stays.
void ConjuntoEditavel::SetFlagKey(const QStringList& chaves) {
    for (CampoConjunto& c : campos_) {
        bool chave = false;
        for (const QString& k : chaves)
            chave = chave || c.nome.compare(k, Qt::CaseInsensitive) == 0;
        if (chave)
            c.flags = pfInUpdate | pfInWhere | pfInKey;
        else
            c.flags &= ~pfInWhere;
    }
}

// The same row or one out of range is ignored. A pending edit is posted first; if grava throws,
// the current row does not change.
void ConjuntoEditavel::defineLinhaAtual(int linha) {
    if (linha == atual_ || linha < 0 || linha >= linhas_.size())
        return;
    if (estado_ == EstadoConjunto::Editando || estado_ == EstadoConjunto::Inserindo)
        grava();
    atual_ = linha;
    emit mudouLinhaAtual(atual_);
}

// A linear search with iguais, so the text "5" finds the number 5. The first match becomes
// current, posting any pending edit on the way.
bool ConjuntoEditavel::localiza(const QString& nomeCampo, const QVariant& v) {
    const int c = coluna(nomeCampo);
    for (int i = 0; i < linhas_.size(); ++i) {
        if (iguais(linhas_[i].valores[c], v)) {
            defineLinhaAtual(i);
            return true;
        }
    }
    return false;
}

// While an edit or insert is open the buffer is read; with no current row the result is an invalid
// QVariant.
QVariant ConjuntoEditavel::valor(const QString& nomeCampo) const {
    const int c = coluna(nomeCampo);
    if (!buffer_.isEmpty())
        return buffer_[c];
    if (atual_ < 0)
        return QVariant();
    return linhas_[atual_].valores[c];
}

// Views see the buffer only on the current row; an out-of-range row or column gives an invalid
// QVariant through value().
QVariant ConjuntoEditavel::valor(int linha, int c) const {
    if (linha == atual_ && !buffer_.isEmpty())
        return buffer_.value(c);
    return linhas_.value(linha).valores.value(c);
}

// The original value is the one loaded or last applied; inserted rows have none, so they give an
// invalid QVariant.
QVariant ConjuntoEditavel::valorAntigo(const QString& nomeCampo) const {
    const int c = coluna(nomeCampo);
    if (atual_ < 0 || linhas_[atual_].estado == EstadoLinha::Inserida)
        return QVariant();
    return linhas_[atual_].original[c];
}

// The value when the edit or insert began; outside one it falls back to the current value.
QVariant ConjuntoEditavel::valorInicioEdicao(const QString& nomeCampo) const {
    const int c = coluna(nomeCampo);
    if (!inicioEdicao_.isEmpty())
        return inicioEdicao_[c];
    return valor(nomeCampo);
}

void ConjuntoEditavel::mudaEstado(EstadoConjunto e) {
    estado_ = e;
    emit mudouEstado();
}

// Opens the set if needed and posts any pending edit. The row is always appended at the end, not
// at the cursor, each field starting as a null of its own type.
void ConjuntoEditavel::insere() {
    if (!ativo())
        abre();
    if (estado_ != EstadoConjunto::Navegando)
        grava();
    Linha l;
    l.id = proximoId_++;
    l.estado = EstadoLinha::Inserida;
    for (int c = 0; c < campos_.size(); ++c)
        l.valores << paraCampo(c, QVariant());
    const int pos = linhas_.size();
    beginInsertRows({}, pos, pos);
    linhas_.append(l);
    endInsertRows();
    atual_ = pos;
    buffer_ = l.valores;
    inicioEdicao_ = buffer_;
    mudaEstado(EstadoConjunto::Inserindo);
    emit mudouLinhaAtual(atual_);
}

// Calling it again during an edit does nothing, so the buffer is not reset to the stored row.
void ConjuntoEditavel::edita() {
    if (estado_ == EstadoConjunto::Editando || estado_ == EstadoConjunto::Inserindo)
        return;
    if (atual_ < 0)
        throw ErroVelta(QStringLiteral("%1: Não há registro para alterar.").arg(nome_));
    buffer_ = linhas_[atual_].valores;
    inicioEdicao_ = buffer_;
    mudaEstado(EstadoConjunto::Editando);
}

// Turns an input into the field's type. Invalid, null, or blank text for a non-text field becomes
// the typed null that converteValor makes from a null string. Float text "3,5" becomes 3.5. Text,
// logical, binary and other fields keep the value as given; the rest go through converteValor.
QVariant ConjuntoEditavel::paraCampo(int c, const QVariant& v) const {
    const TipoCampo tipo = campos_[c].tipo;
    const QVariant nulo = converteValor(tipo, QVariant(QMetaType::fromType<QString>()));
    if (!v.isValid() || v.isNull())
        return nulo;
    if (tipo != TipoCampo::Texto && v.metaType().id() == QMetaType::QString &&
        v.toString().trimmed().isEmpty())
        return nulo;
    if (tipo == TipoCampo::Flutuante && v.metaType().id() == QMetaType::QString) {
        // Typed text: the Brazilian decimal comma is accepted as well as the point.
        return QVariant(QString(v.toString()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
    if (tipo == TipoCampo::Outro || tipo == TipoCampo::Texto || tipo == TipoCampo::Logico ||
        tipo == TipoCampo::Binario)
        return v;
    return converteValor(tipo, v);
}

// A browsing set starts an edit implicitly; only the changed cell is repainted.
void ConjuntoEditavel::defineValor(const QString& nomeCampo, const QVariant& v) {
    const int c = coluna(nomeCampo);
    if (estado_ == EstadoConjunto::Navegando)
        edita();
    buffer_[c] = paraCampo(c, v);
    const QModelIndex i = index(atual_, c);
    emit dataChanged(i, i);
}

// Nothing is written to the database here; the buffer only replaces the row in memory. A required
// field that is null or an empty string throws before any change, leaving the edit open.
void ConjuntoEditavel::grava() {
    if (estado_ != EstadoConjunto::Editando && estado_ != EstadoConjunto::Inserindo)
        return;
    for (int c = 0; c < campos_.size(); ++c) {
        const QVariant& v = buffer_[c];
        const bool vazio = v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
        if (campos_[c].obrigatorio && vazio) {
            const QString titulo = campos_[c].titulo.isEmpty() ? campos_[c].nome : campos_[c].titulo;
            throw ErroVelta(QStringLiteral("O campo '%1' precisa ser informado.").arg(titulo));
        }
    }
    Linha& l = linhas_[atual_];
    bool mudou = false;
    // A change of type also counts, so replacing the number 5 by the text "5" marks the row.
    // Inserted rows stay Inserida whatever changed.
    for (int c = 0; c < campos_.size(); ++c)
        mudou = mudou || !iguais(l.valores[c], buffer_[c]) ||
                l.valores[c].metaType() != buffer_[c].metaType();
    l.valores = buffer_;
    if (l.estado == EstadoLinha::Inalterada && mudou)
        l.estado = EstadoLinha::Modificada;
    buffer_.clear();
    inicioEdicao_.clear();
    mudaEstado(EstadoConjunto::Navegando);
    emit dataChanged(index(atual_, 0), index(atual_, campos_.size() - 1));
    emit gravou();
}

// Cancelling an insert removes the appended row and keeps the cursor at that position or on the
// last row. Cancelling an edit only repaints the row, since the row itself was never touched.
void ConjuntoEditavel::cancela() {
    if (estado_ == EstadoConjunto::Inserindo) {
        const int pos = atual_;
        beginRemoveRows({}, pos, pos);
        linhas_.removeAt(pos);
        endRemoveRows();
        atual_ = qMin(pos, linhas_.size() - 1);
        emit mudouLinhaAtual(atual_);
    } else if (estado_ == EstadoConjunto::Editando) {
        emit dataChanged(index(atual_, 0), index(atual_, campos_.size() - 1));
    } else {
        return;
    }
    buffer_.clear();
    inicioEdicao_.clear();
    mudaEstado(EstadoConjunto::Navegando);
}

// An unsaved insert is simply cancelled, and an open edit is discarded before deleting.
void ConjuntoEditavel::exclui() {
    if (estado_ == EstadoConjunto::Inserindo) {
        cancela();
        return;
    }
    if (estado_ == EstadoConjunto::Editando)
        cancela();
    if (atual_ < 0)
        return;
    const int pos = atual_;
    beginRemoveRows({}, pos, pos);
    Linha l = linhas_.takeAt(pos);
    endRemoveRows();
    // Rows that exist in the database are kept in the deleted log for a DELETE at apply time;
    // inserted rows just vanish. The cursor stays at that position, or moves to the last row, or
    // to -1 when none remain.
    if (l.estado != EstadoLinha::Inserida) {
        l.estado = EstadoLinha::Excluida;
        excluidas_.append(l);
    }
    atual_ = qMin(pos, linhas_.size() - 1);
    emit mudouLinhaAtual(atual_);
    emit excluiu();
}

EstadoLinha ConjuntoEditavel::estadoLinha(int linha) const {
    return linhas_.value(linha).estado;
}

// Counts deleted rows plus every changed or inserted row; an open edit is not counted until
// posted.
int ConjuntoEditavel::alteracoesPendentes() const {
    int n = excluidas_.size();
    for (const Linha& l : linhas_)
        n += l.estado != EstadoLinha::Inalterada ? 1 : 0;
    return n;
}

// Columns flagged pfInKey; with none the call throws, so no UPDATE or DELETE is built without a
// key condition.
QVector<int> ConjuntoEditavel::chaves() const {
    QVector<int> k;
    for (int c = 0; c < campos_.size(); ++c) {
        if (campos_[c].flags & pfInKey)
            k << c;
    }
    if (k.isEmpty())
        throw ErroVelta(QStringLiteral("%1: nenhum campo chave definido.").arg(nome_));
    return k;
}

// Builds and runs one statement for a row, with parameters named :p0, :p1 in binding order. The
// key condition uses original values, so a row whose key was edited is still found. Changing only
// "nome" on key "id" gives UPDATE t SET "nome" = :p0 WHERE "id" = :p1.
void ConjuntoEditavel::aplicaLinha(const Linha& l, TipoAtualizacao tipo) const {
    if (tabela_.isEmpty())
        throw ErroVelta(QStringLiteral("%1: tabela de atualização não definida.").arg(nome_));
    QVector<QVariant> valores;
    const auto vincula = [&](const QVariant& v) {
        valores << v;
        return QStringLiteral(":p%1").arg(valores.size() - 1);
    };
    const auto nomeColuna = [&](int i) {
        exigeIdentificador(campos_[i].nome, QStringLiteral("campo"));
        return citado(campos_[i].nome);
    };
    const auto condicaoChave = [&] {
        QStringList cond;
        for (int k : chaves())
            cond << nomeColuna(k) + QStringLiteral(" = ") + vincula(l.original[k]);
        return cond.join(QStringLiteral(" AND "));
    };
    QStringList partes;
    QString sql;
    if (tipo == TipoAtualizacao::Inclusao) {
        QStringList colunas;
        for (int i = 0; i < campos_.size(); ++i) {
            // Only updatable columns are sent, and null ones are left out so the column's default
            // applies.
            if (!(campos_[i].flags & pfInUpdate) || l.valores[i].isNull())
                continue;
            colunas << nomeColuna(i);
            partes << vincula(l.valores[i]);
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabela_, colunas.join(QStringLiteral(", ")), partes.join(QStringLiteral(", ")));
    } else if (tipo == TipoAtualizacao::Alteracao) {
        for (int i = 0; i < campos_.size(); ++i) {
            if (!(campos_[i].flags & pfInUpdate) || iguais(l.valores[i], l.original[i]))
                continue;
            partes << nomeColuna(i) + QStringLiteral(" = ") + vincula(l.valores[i]);
        }
        // An UPDATE with no changed updatable column is not sent at all.
        if (partes.isEmpty())
            return;
        const QString atribuicoes = partes.join(QStringLiteral(", "));
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabela_, atribuicoes, condicaoChave());
    } else {
        sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela_, condicaoChave());
    }
    Consulta c(banco(), sql);
    for (int i = 0; i < valores.size(); ++i)
        c.param(QStringLiteral("p%1").arg(i), valores[i]);
    c.executa();
    // No row affected means the row was deleted or its key changed by someone else; the "VELTA"
    // state marks it as a conflict.
    if (tipo != TipoAtualizacao::Inclusao && c.linhasAfetadas() == 0)
        throw ErroBanco(kRegistroAlterado, QStringLiteral("VELTA"));
}

// Reads the stored row by the original key values, every updatable field passed through paraCampo
// so it compares with local values. Fields not selected stay invalid, which descreve and Juntar
// skip. Returns false when the row no longer exists.
bool ConjuntoEditavel::leAtual(const Linha& l, QVector<QVariant>* atual) const {
    QStringList colunas;
    QVector<int> indices;
    for (int i = 0; i < campos_.size(); ++i) {
        if (campos_[i].flags & pfInUpdate) {
            exigeIdentificador(campos_[i].nome, QStringLiteral("campo"));
            colunas << citado(campos_[i].nome);
            indices << i;
        }
    }
    QStringList cond;
    const QVector<int> k = chaves();
    for (int j = 0; j < k.size(); ++j)
        cond << citado(campos_[k[j]].nome) + QStringLiteral(" = :k%1").arg(j);
    Consulta c(banco(), QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(colunas.join(QStringLiteral(", ")), tabela_,
                                 cond.join(QStringLiteral(" AND "))));
    for (int j = 0; j < k.size(); ++j)
        c.param(QStringLiteral("k%1").arg(j), l.original[k[j]]);
    atual->fill(QVariant(), campos_.size());
    if (!c.abrePrimeira())
        return false;
    for (int j = 0; j < indices.size(); ++j)
        (*atual)[indices[j]] = paraCampo(indices[j], c.valor(j));
    return true;
}

// Looks in the visible rows, then in the deleted log; posicao is the index within whichever list
// held it, and nullptr means neither.
ConjuntoEditavel::Linha* ConjuntoEditavel::linhaPorId(int id, bool* excluida, int* posicao) {
    for (int i = 0; i < linhas_.size(); ++i) {
        if (linhas_[i].id == id) {
            *excluida = false;
            *posicao = i;
            return &linhas_[i];
        }
    }
    for (int i = 0; i < excluidas_.size(); ++i) {
        if (excluidas_[i].id == id) {
            *excluida = true;
            *posicao = i;
            return &excluidas_[i];
        }
    }
    return nullptr;
}

// Describes the failed row for the dialog: new values only where changed (all for an insert, none
// for a delete), old values except for an insert, and the server value only where it differs from
// the original.
ErroReconciliacao ConjuntoEditavel::descreve(const Falha& f, const QVector<QVariant>& atual) {
    bool excluida = false;
    int pos = 0;
    const Linha* l = linhaPorId(f.id, &excluida, &pos);
    ErroReconciliacao e;
    e.conjunto = nome_;
    e.tipo = f.tipo;
    e.mensagem = f.mensagem;
    e.contexto = f.contexto;
    for (int i = 0; i < campos_.size(); ++i) {
        CampoReconciliacao c;
        c.nome = campos_[i].nome;
        if (f.tipo != TipoAtualizacao::Exclusao &&
            (f.tipo == TipoAtualizacao::Inclusao || !iguais(l->valores[i], l->original[i])))
            c.novo = l->valores[i];
        if (f.tipo != TipoAtualizacao::Inclusao)
            c.antigo = l->original[i];
        // Only the values another user changed count as conflicting.
        if (atual.value(i).isValid() && !iguais(atual[i], l->original[i]))
            c.atual = atual[i];
        e.campos << c;
    }
    return e;
}

// Applies the user's choice to the failed row. Pular adds its id to ignorados, so later attempts
// leave it pending. Cancelar restores the original values. Corrigir replaces the fields given, and
// the row is retried. Atualizar rereads the stored row. Juntar adopts the server values as the new
// originals, so the next key condition and change check use them.
void ConjuntoEditavel::trata(const Falha& f, const RespostaReconciliacao& r,
                             const QVector<QVariant>& atual, QVector<int>* ignorados) {
    bool excluida = false;
    int pos = 0;
    Linha* l = linhaPorId(f.id, &excluida, &pos);
    const auto restaura = [&](const QVector<QVariant>& valores, bool existe) {
        // The row goes back to a plain row with these values, or away when it no longer exists.
        if (excluida) {
            Linha volta = excluidas_.takeAt(pos);
            if (!existe)
                return;
            volta.valores = volta.original = valores;
            volta.estado = EstadoLinha::Inalterada;
            beginInsertRows({}, linhas_.size(), linhas_.size());
            linhas_.append(volta);
            endInsertRows();
            return;
        }
        // Inserted rows and rows gone from the server are dropped, and the cursor is clamped to
        // the last row.
        if (!existe || l->estado == EstadoLinha::Inserida) {
            beginRemoveRows({}, pos, pos);
            linhas_.removeAt(pos);
            endRemoveRows();
            if (atual_ >= linhas_.size())
                atual_ = linhas_.size() - 1;
            return;
        }
        l->valores = l->original = valores;
        l->estado = EstadoLinha::Inalterada;
        emit dataChanged(index(pos, 0), index(pos, campos_.size() - 1));
    };
    switch (r.acao) {
        case AcaoReconciliacao::Pular:
            ignorados->append(f.id);
            break;
        case AcaoReconciliacao::Cancelar:
            restaura(l->original, true);
            break;
        case AcaoReconciliacao::Corrigir:
            for (const auto& c : r.corrigidos) {
                const int i = indiceCampo(c.first);
                if (i >= 0)
                    l->valores[i] = paraCampo(i, c.second);
            }
            if (!excluida)
                emit dataChanged(index(pos, 0), index(pos, campos_.size() - 1));
            break;
        case AcaoReconciliacao::Atualizar: {
            QVector<QVariant> lido;
            const bool existe = f.tipo != TipoAtualizacao::Inclusao && leAtual(*l, &lido);
            restaura(lido, existe);
            break;
        }
        case AcaoReconciliacao::Juntar:
            for (int i = 0; i < campos_.size(); ++i) {
                if (atual.value(i).isValid())
                    l->original[i] = atual[i];
            }
            break;
        case AcaoReconciliacao::Abortar:
            break;
    }
}

// Posts any open edit, then tries the whole batch in one transaction. The first failure stops
// further statements; the user's answer is applied and the batch is tried again from the start.
// Returns the number of rows skipped, left pending; zero means all were written.
int ConjuntoEditavel::aplicaAtualizacoes() {
    if (!ativo())
        return 0;
    grava();
    QVector<int> ignorados;
    for (;;) {
        Falha falha;
        bool falhou = false;
        {
            Transacao t(banco());
            const auto tenta = [&](const Linha& l, TipoAtualizacao tipo) {
                if (falhou || ignorados.contains(l.id))
                    return;
                try {
                    aplicaLinha(l, tipo);
                } catch (const ErroBanco& e) {
                    falhou = true;
                    falha.id = l.id;
                    falha.tipo = tipo;
                    falha.mensagem = e.mensagem();
                    // The state "VELTA" comes from aplicaLinha's zero-row check; other errors keep
                    // their SQLSTATE as context.
                    falha.conflito = e.sqlState() == QLatin1String("VELTA");
                    if (!falha.conflito && !e.sqlState().isEmpty())
                        falha.contexto = QStringLiteral("SQLSTATE %1").arg(e.sqlState());
                }
            };
            // Deletes go first, so a key or unique value freed by a deleted row can be taken by an
            // update or insert in the same batch.
            for (const Linha& l : excluidas_)
                tenta(l, TipoAtualizacao::Exclusao);
            for (const Linha& l : linhas_) {
                if (l.estado == EstadoLinha::Modificada)
                    tenta(l, TipoAtualizacao::Alteracao);
                else if (l.estado == EstadoLinha::Inserida)
                    tenta(l, TipoAtualizacao::Inclusao);
            }
            if (!falhou) {
                t.confirma();
                break;
            }
        }
        // The transaction was rolled back: nothing of this attempt reached the database.
        bool excluida = false;
        int pos = 0;
        QVector<QVariant> atual;
        // Only a conflict rereads the stored row, so the dialog can show what another user
        // changed.
        if (falha.conflito)
            leAtual(*linhaPorId(falha.id, &excluida, &pos), &atual);
        const RespostaReconciliacao r = dialogos().TrataErroAtualizacao(descreve(falha, atual));
        // Aborting leaves every pending row as it was and returns their count.
        if (r.acao == AcaoReconciliacao::Abortar)
            return alteracoesPendentes();
        trata(falha, r, atual, &ignorados);
    }
    // Applied: the applied rows become plain rows; skipped ones stay in the log.
    QVector<Linha> restantes;
    // Applied deletes leave the log; skipped ones stay for a later apply.
    for (const Linha& l : excluidas_) {
        if (ignorados.contains(l.id))
            restantes << l;
    }
    excluidas_ = restantes;
    for (Linha& l : linhas_) {
        if (l.estado != EstadoLinha::Inalterada && !ignorados.contains(l.id)) {
            // The written values become the new baseline for change detection and key conditions.
            l.original = l.valores;
            l.estado = EstadoLinha::Inalterada;
        }
    }
    return ignorados.size();
}

// Reverts everything in memory without touching the database: inserted rows go, changed rows get
// their originals back, deleted rows reappear at the end, and an open edit is dropped.
void ConjuntoEditavel::cancelaAtualizacoes() {
    if (!ativo())
        return;
    beginResetModel();
    buffer_.clear();
    inicioEdicao_.clear();
    QVector<Linha> linhas;
    for (Linha& l : linhas_) {
        if (l.estado == EstadoLinha::Inserida)
            continue;
        l.valores = l.original;
        l.estado = EstadoLinha::Inalterada;
        linhas << l;
    }
    for (Linha& l : excluidas_) {
        l.valores = l.original;
        l.estado = EstadoLinha::Inalterada;
        linhas << l;
    }
    excluidas_.clear();
    linhas_ = linhas;
    estado_ = EstadoConjunto::Navegando;
    // The cursor is kept unless it falls outside the list or the list is no longer empty with no
    // current row.
    if (atual_ >= linhas_.size() || (atual_ < 0 && !linhas_.isEmpty()))
        atual_ = linhas_.isEmpty() ? -1 : 0;
    endResetModel();
    emit mudouEstado();
}

// A flat table: a valid parent has no children.
int ConjuntoEditavel::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : linhas_.size();
}

int ConjuntoEditavel::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : campos_.size();
}

// Only display and edit roles are served. A null shows as nothing, but editors get an empty
// string.
QVariant ConjuntoEditavel::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= linhas_.size() || indice.column() >= campos_.size())
        return {};
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return {};
    const QVariant v = valor(indice.row(), indice.column());
    if (v.isNull())
        return papel == Qt::EditRole ? QVariant(QString()) : QVariant();
    // A date-time at exactly midnight shows only dd/MM/yyyy; any other time adds HH:mm:ss.
    if (papel == Qt::DisplayRole && campos_[indice.column()].tipo == TipoCampo::DataHora) {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (papel == Qt::DisplayRole && campos_[indice.column()].tipo == TipoCampo::Binario)
        return QStringLiteral("(Binary)");
    return v;
}

// Rows are numbered from 1; columns show the title, or the field name when there is none.
QVariant ConjuntoEditavel::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (orientacao == Qt::Vertical)
        return secao + 1;
    if (secao < 0 || secao >= campos_.size())
        return {};
    return campos_[secao].titulo.isEmpty() ? campos_[secao].nome : campos_[secao].titulo;
}

// Every cell is enabled and selectable; it is editable unless its field is read-only.
Qt::ItemFlags ConjuntoEditavel::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!campos_.value(indice.column()).somenteLeitura)
        f |= Qt::ItemIsEditable;
    return f;
}

// A grid edit moves to the row (posting any earlier edit), sets the value and posts at once, so
// each cell edit becomes a pending change. Errors are shown in a dialog and the edit is refused.
bool ConjuntoEditavel::setData(const QModelIndex& indice, const QVariant& v, int papel) {
    if (!indice.isValid() || papel != Qt::EditRole || campos_[indice.column()].somenteLeitura)
        return false;
    try {
        defineLinhaAtual(indice.row());
        defineValor(campos_[indice.column()].nome, v);
        grava();
        return true;
    } catch (const ErroVelta& e) {
        // A refused post leaves the edit open for the user to complete or cancel.
        dialogos().aviso(e.mensagem());
        return false;
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
        return false;
    }
}
