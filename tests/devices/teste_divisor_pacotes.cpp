/*
 * Feeds DivisorPacotes reads cut at arbitrary points and checks the packets it returns. The cases
 * cover start and end markers, noise, markers split across reads, a size limit, and a missing
 * start or end marker.
 */
#include "devices/divisor_pacotes.h"

#include <gtest/gtest.h>

namespace {
// Joins the packets from every chunk, so each check sees what one stream yields wherever the
// chunks were cut.
QList<QByteArray> entrega(DivisorPacotes& d, std::initializer_list<const char*> pedacos) {
    QList<QByteArray> todos;
    for (const char* p : pedacos)
        todos += d.recebe(QByteArray(p));
    return todos;
}
}  // namespace

TEST(DivisorPacotesTeste, PacoteEntreInicioEFimMesmoPicadoEmVariasLeituras) {
    DivisorPacotes d;
    d.defineInicio("\x02");
    d.defineFim("\r\n");
    // The literal is split after "\x02" because "\x0200" would be read as one longer hex escape.
    // The packet spans four reads, and neither marker is kept.
    EXPECT_EQ(entrega(d, {"\x02"
                          "00",
                          "12", "3\r", "\n"}),
              QList<QByteArray>{"00123"});
    // After A and B, the C packet stays pending until the next call's "\r\n" closes it.
    EXPECT_EQ(entrega(d, {"\x02"
                          "A\r\n\x02"
                          "B\r\n\x02"
                          "C"}),
              (QList<QByteArray>{"A", "B"}));
    EXPECT_EQ(entrega(d, {"\r\n"}), QList<QByteArray>{"C"});
}

TEST(DivisorPacotesTeste, RuidoAntesDoInicioEInicioPartidoSaoTratados) {
    DivisorPacotes d;
    d.defineInicio("<S>");
    d.defineFim("<E>");
    // Both markers arrive split across reads, and the bytes before the start marker are dropped
    // without counting as a discarded packet.
    EXPECT_EQ(entrega(d, {"lixo\xff\x01<", "S>12", "34<E", ">mais lixo"}),
              QList<QByteArray>{"1234"});
    EXPECT_EQ(d.descartados(), 0);
}

TEST(DivisorPacotesTeste, PacoteLongoDemaisSemFimEDescartadoEOSeguinteChega) {
    DivisorPacotes d;
    d.defineInicio("\x02");
    d.defineFim("\r");
    // Sixteen bytes after the start exceed the limit of 8, so the packet is dropped and counted.
    // "resto\r" is the tail of that packet and yields nothing.
    d.defineTamanhoMaximo(8);
    EXPECT_TRUE(entrega(d, {"\x02"
                            "0123456789ABCDEF"})
                    .isEmpty());
    EXPECT_EQ(d.descartados(), 1);
    EXPECT_EQ(entrega(d, {"resto\r\x02"
                          "77\r"}),
              QList<QByteArray>{"77"});
}

TEST(DivisorPacotesTeste, NovoInicioAntesDoFimRecomecaOPacote) {
    DivisorPacotes d;
    d.defineInicio("\x02");
    d.defineFim("\x03");
    // The second start marker throws away the "12" gathered so far, and the packet restarts.
    EXPECT_EQ(entrega(d, {"\x02"
                          "12\x02"
                          "345\x03"}),
              QList<QByteArray>{"345"});
}

TEST(DivisorPacotesTeste, SemInicioCadaFimFechaUmPacote) {
    DivisorPacotes d;
    d.defineFim("\r");
    // With no start marker, every end closes what came before it. With the limit of 4, the nine
    // bytes are dropped, the first "\r" ends them and only "12" comes out.
    EXPECT_EQ(entrega(d, {"0001020320251A\r0002", "020320251B\r"}),
              (QList<QByteArray>{"0001020320251A", "0002020320251B"}));
    d.defineTamanhoMaximo(4);
    EXPECT_TRUE(entrega(d, {"123456789"}).isEmpty());
    EXPECT_EQ(entrega(d, {"\r12\r"}), QList<QByteArray>{"12"});
}

TEST(DivisorPacotesTeste, SemFimTudoQueChegaEUmPacote) {
    DivisorPacotes d;
    // With no end marker, each read is a packet. With a start marker, the bytes before it are
    // dropped, and a later read with no start ("34") yields nothing.
    EXPECT_EQ(entrega(d, {"abc", "de"}), (QList<QByteArray>{"abc", "de"}));
    d.defineInicio("#");
    EXPECT_EQ(entrega(d, {"xx#12", "34"}), QList<QByteArray>{"12"});
}
