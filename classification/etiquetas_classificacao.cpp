#include "classification/etiquetas_classificacao.h"

namespace {
QString pecas(int traseiro, int pontaAgulha, int dianteiro) {
    QString r;
    if (traseiro > 0)
        r += QStringLiteral("1,");
    if (pontaAgulha > 0)
        r += QStringLiteral("2,");
    if (dianteiro > 0)
        r += QStringLiteral("3,");
    r.chop(1);
    return r;
}
}  // namespace

void ConfiguraImpressoras(TImprimeEtqClass& impressao, const TParametrosClassificacao& p,
                          const QDate& dataAbate, const QString& porta1, const QString& porta2) {
    impressao.ExecLayoutImpressaoDataUtilizacao = true;
    impressao.ExecRegistraImpressao = true;
    impressao.IDLayout = static_cast<int>(p.layoutEtiquetaClassificacao.toLongLong());
    impressao.DataAbate = QDateTime(dataAbate, QTime(0, 0));
    impressao.QtdeEtiqueta = qMax(1, p.quantidadeEtiquetas);
    impressao.Config.resize(2);
    impressao.Config[0] = TLayoutEtq{};
    impressao.Config[1] = TLayoutEtq{};
    impressao.Config[0].Layout = impressao.IDLayout;
    impressao.Config[1].Layout = impressao.IDLayout;
    impressao.Config[0].Porta = porta1.trimmed();
    impressao.Config[1].Porta = porta2.trimmed();
    impressao.ImpressaoSimultanea = p.utilizaEtiquetasSimultaneas == 1 && !porta2.trimmed().isEmpty();
    if (impressao.ImpressaoSimultanea) {
        impressao.Config[0].Pecas = pecas(p.imprimirP1Traseiro, p.imprimirP1PontaAgulha, p.imprimirP1Dianteiro);
        impressao.Config[1].Pecas = pecas(p.imprimirP2Traseiro, p.imprimirP2PontaAgulha, p.imprimirP2Dianteiro);
    } else {
        impressao.Config[0].Pecas = QStringLiteral("1,2,3");
    }
}

std::optional<QString> VerificaLayoutEtiqueta(const TParametrosClassificacao& p) {
    if (p.layoutEtiquetaClassificacao.isNull())
        return QStringLiteral("É necessário informar o layout e quantidade de etiquetas\r a ser impressa no "
                              "programa \"Parâmetros Compra de Gado\" !");
    if (p.layoutAtivo != 0)
        return std::nullopt;
    return QStringLiteral("O Layout (%1) parametrizado nos Parâmetros de Compra Gado, encontra-se \"Inativo\"!")
        .arg(p.layoutEtiquetaClassificacao.toLongLong());
}
