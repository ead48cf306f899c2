/*
 * Shared database routines, each built on Consulta over the main connection. The scalar routines
 * return the first column of the first row. Any name that is put into SQL text is first checked by
 * exigeIdentificador, while values are bound as parameters. The CLAUSULA_IN routines fill and
 * clear a keyed table of filter values. The last two routines rewrite a query's SQL through the
 * text_sql functions and store the result back with defineSql.
 */
#include "module/rotinas_banco.h"

#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/identificador.h"
#include "module/texto_sql.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(logRotinas, "velta.rotinas")

QDateTime DataHoraServidor() {
    return Consulta::escalar(QStringLiteral("SELECT LOCALTIMESTAMP(0) AS \"Data\"")).toDateTime();
}

QString RetornaUsuario() {
    return Consulta::escalar(QStringLiteral("SELECT upper(session_user) AS \"USER\"")).toString();
}

QVariant RetornaEmpresa() {
    return Consulta::escalar(QStringLiteral("SELECT velta.pkg_velta__get_empresa() AS \"EMPRESA\""));
}

QVariant BuscaConfiguracao(const QString& campo) {
    exigeIdentificador(campo, QStringLiteral("campo de configuração"));
    // The name is placed in the SQL only after the identifier check. A table without rows gives an
    // invalid QVariant, which isNull reports as Null.
    Consulta c(QStringLiteral("SELECT %1 FROM velta.config_velta LIMIT 1").arg(campo));
    if (!c.abrePrimeira())
        return {};
    return c.valor(0);
}

QVariant BuscaValor(const QString& tabela, const QString& campo, const QString& chave,
                    const QVariant& valor, const QString& condicao) {
    exigeIdentificador(tabela, QStringLiteral("tabela"));
    exigeIdentificador(campo, QStringLiteral("campo"));
    exigeIdentificador(chave, QStringLiteral("chave"));
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(campo, tabela, chave);
    // The condition is wrapped in parentheses, so an OR inside it stays limited to the extra
    // clause. A blank or whitespace-only condition adds nothing.
    if (!condicao.trimmed().isEmpty())
        sql += QStringLiteral("\nAND (%1)").arg(condicao);
    Consulta c(sql);
    c.param(QStringLiteral("1"), valor);
    if (!c.abrePrimeira())
        return {};
    const QVariant v = c.valor(0);
    // A database Null comes back as a Null QString, and any other value as its text, so callers
    // always see text or Null.
    if (v.isNull())
        return QVariant(QMetaType::fromType<QString>());
    return v.toString();
}

double ProximoSequencial(const QString& sequencia) {
    const QString nome = sequencia.trimmed();
    try {
        // The identifier check sits inside the try. An invalid name, an unknown sequence or any
        // other failure is therefore reported as "Sequence NAME não existe!".
        exigeIdentificador(nome, QStringLiteral("sequence"));
        return Consulta::escalar(QStringLiteral("SELECT nextval(CAST(:nome AS regclass)) AS \"SEQUENCIAL\""),
                                 {{QStringLiteral("nome"), nome}})
            .toDouble();
    } catch (const std::exception&) {
        throw ErroVelta(QStringLiteral("Sequence %1 não existe!").arg(nome));
    }
}

QImage RetornaLogotipo() {
    try {
        Consulta c(QStringLiteral("SELECT LOGOTIPO FROM VELTA_FIS.EMPRESA\n"
                                  " WHERE CODIGO_EMPRESA = VELTA.PKG_VELTA__GET_EMPRESA()"));
        // Each way of having no logo is logged separately: no company row, a Null logo, or image
        // data QImage cannot decode.
        if (!c.abrePrimeira()) {
            qCInfo(logRotinas) << "Sem logotipo: a empresa da sessão não está cadastrada.";
            return {};
        }
        const QVariant v = c.valor(0);
        if (v.isNull()) {
            qCInfo(logRotinas) << "Sem logotipo: a empresa não tem logotipo cadastrado.";
            return {};
        }
        QImage imagem;
        if (!imagem.loadFromData(v.toByteArray())) {
            qCWarning(logRotinas) << "Sem logotipo: a imagem cadastrada não pôde ser lida.";
            return {};
        }
        return imagem;
    } catch (const std::exception& e) {
        qCWarning(logRotinas) << "Sem logotipo:" << e.what();
        return {};
    }
}

void LimpaClausulaIn(int chave) {
    Consulta(QStringLiteral("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = :Chave"))
        .param(QStringLiteral("Chave"), chave)
        .executa();
}

namespace {
QString colunaClausulaIn(const QVariant& valor) {
    // Picks the CLAUSULA_IN column from the value's type. For example, 42 goes to NUMERO, a QDate
    // to DATA and a QString to CARACTER. A bool, an invalid QVariant or any other type raises
    // "Tipo de dado inválido!" before anything is inserted.
    switch (valor.metaType().id()) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Char:
            return QStringLiteral("NUMERO");
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return QStringLiteral("DATA");
        case QMetaType::QString:
            return QStringLiteral("CARACTER");
        default:
            throw ErroVelta(QStringLiteral("Tipo de dado inválido!"));
    }
}
}  // namespace

void InsereClausulaIn(int chave, const QVariant& valor) {
    const QString coluna = colunaClausulaIn(valor);
    // The column name comes only from the fixed list above. The key and the value are bound.
    Consulta(QStringLiteral("INSERT INTO VELTA.CLAUSULA_IN ( CHAVE , %1 ) VALUES ( :CHAVE , :DADOS )")
                 .arg(coluna))
        .param(QStringLiteral("CHAVE"), chave)
        .param(QStringLiteral("DADOS"), valor)
        .executa();
}

void SubstituiTextoSQL(Consulta& consulta, const QString& procurado, const QString& substituto) {
    // The query's current SQL is read, rewritten and set back, so later bindings apply to the
    // rewritten text.
    consulta.defineSql(SubstituiTextoSQL(consulta.sql(), procurado, substituto));
}

void AlternaBlocosSQL(Consulta& consulta, const QStringList& nomes, bool ativar) {
    consulta.defineSql(AlternaBlocosSQL(consulta.sql(), nomes, ativar));
}
