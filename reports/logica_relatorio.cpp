#include "reports/logica_relatorio.h"

#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"
#include "reports/exporta_csv.h"
#include "reports/montador_relatorio.h"
#include "reports/pdf_relatorio.h"

#include <map>

QImage LogicaRelatorio::logotipo() {
    if (!logotipoLido_) {
        logotipoLido_ = true;
        logotipo_ = RetornaLogotipo();
    }
    return logotipo_;
}

bool LogicaRelatorio::leImprimiDataEmissao(const QVariant& codigoEmpresa) {
    const QVariant v = Consulta::escalar(
        QStringLiteral("SELECT data_emissao_relatorio FROM velta_pec.parametros\n"
                       " WHERE codigo_empresa = :codigo_empresa"),
        {{QStringLiteral("codigo_empresa"), codigoEmpresa}});
    return !v.isNull() && v.toInt() == 1;
}

QDate LogicaRelatorio::leData(const QString& nome, const QString& valor) {
    QDate d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(valor, Qt::ISODate);
    if (!d.isValid())
        throw ErroVelta(QStringLiteral("Data inválida no parâmetro %1: %2").arg(nome, valor));
    return d;
}

namespace {
std::map<QString, RegistroRelatorios::Fabrica>& fabricas() {
    static std::map<QString, RegistroRelatorios::Fabrica> mapa;
    return mapa;
}
}  // namespace

bool RegistroRelatorios::registra(const QString& exportacao, Fabrica fabrica) {
    fabricas()[exportacao] = std::move(fabrica);
    return true;
}

std::unique_ptr<LogicaRelatorio> RegistroRelatorios::cria(const QString& exportacao) {
    const auto it = fabricas().find(exportacao);
    if (it == fabricas().end())
        throw ErroVelta(QStringLiteral("Relatório não registrado: %1").arg(exportacao));
    return it->second();
}

QStringList RegistroRelatorios::exportacoes() {
    QStringList lista;
    for (const auto& [nome, fabrica] : fabricas())
        lista << nome;
    return lista;
}

void geraRelatorio(const QString& exportacao, const QMap<QString, QString>& parametros,
                   const QString& arquivoPdf, const QString& arquivoCsv,
                   const std::function<void(const QString&)>& progresso) {
    const auto avisa = [&](const QString& t) {
        if (progresso)
            progresso(t);
    };
    std::unique_ptr<LogicaRelatorio> logica = RegistroRelatorios::cria(exportacao);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        logica->defineParametro(it.key(), it.value());
    if (!logica->valida())
        throw ErroVelta(QStringLiteral("Filtros do relatório inválidos."));
    avisa(QStringLiteral("Consultando o banco..."));
    logica->executa();
    if (!arquivoCsv.isEmpty()) {
        exportaCsv(logica->dadosPrincipais(), arquivoCsv);
        avisa(QStringLiteral("Planilha gravada: %1").arg(arquivoCsv));
    }
    if (arquivoPdf.isEmpty())
        return;
    std::shared_ptr<Relatorio> r = logica->relatorio();
    MontadorRelatorio montador([&](int pagina) {
        if (pagina % 50 == 0)
            avisa(QStringLiteral("Montando página %1...").arg(pagina));
    });
    const DocumentoRelatorio doc = montador.monta(*r);
    exportaPdf(doc, arquivoPdf, [&](int pagina, int total) {
        if (pagina % 50 == 0 || pagina == total)
            avisa(QStringLiteral("Gravando página %1 de %2...").arg(pagina).arg(total));
    });
}
