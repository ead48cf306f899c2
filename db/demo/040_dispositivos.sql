-- Slaughter-line workstations (readers as keyboard wedges), label layouts and printer graphics.

INSERT INTO velta_pcp.parametro_balanca
    (estacao, codigo_empresa, tipo_leitor, porta_leitor, bits_segundos_leitor, bits_dados_leitor,
     bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, string_inicio_leitor,
     string_fim_leitor, ativa_leitor_2, terminal_sem_porta_serial, terminal_dif,
     qtde_impressoras_estacao, porta_impressora_1, porta_impressora_2, resolucao_impressora_zebra,
     balanca, porta, bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo,
     caracter_estab, caracter_zerada, tamanho_string, numero_decimais)
VALUES
    ('CLASSIF-FINAL-01', 1, 'L', 'COM1', 9600, 8, 1, 'NENHUM', 'NENHUM', NULL, NULL, 0, 0, 0,
     2, 'TSPRN', 'LPT1', '1', 'TOLEDO 9091', 'COM2', 9600, 8, 1, 'NENHUM', 'NENHUM', 'E', 'Z', 18, 1),
    ('CLASSIF-DIF-01', 1, 'L', 'COM1', 9600, 8, 1, 'NENHUM', 'NENHUM', NULL, NULL, 0, 0, 1,
     1, 'TSPRN', NULL, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('PESAGEM-CLASSIF-01', 1, 'L', 'COM1', 9600, 8, 1, 'NENHUM', 'NENHUM', NULL, NULL, 0, 0, 0,
     1, 'TSPRN', NULL, '2', 'TOLEDO 9091', 'COM2', 9600, 8, 1, 'NENHUM', 'NENHUM', 'E', 'Z', 18, 1),
    ('PONTO-CAL-01', 1, 'L', 'COM1', 9600, 8, 1, 'NENHUM', 'NENHUM', NULL, NULL, 1, 0, 0,
     1, 'TSPRN', NULL, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('PONTO-CRO-01', 1, 'L', 'COM1', 9600, 8, 1, 'NENHUM', 'NENHUM', NULL, NULL, 0, 1, 0,
     1, 'TSPRN', NULL, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('CURRAL-01', 1, 'L', 'COM1', 9600, 8, 1, 'NENHUM', 'NENHUM', NULL, NULL, 0, 0, 0,
     1, 'TSPRN', NULL, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('CLASSIF-FINAL-01', 2, 'L', 'COM1', 9600, 8, 1, 'NENHUM', 'NENHUM', NULL, NULL, 0, 0, 0,
     1, 'TSPRN', NULL, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
-- The RFID reader of the first line checkpoint: a serial reader on the second port.
UPDATE velta_pcp.parametro_balanca
   SET tipo_leitor_2 = 'S', porta_leitor_2 = 'COM2', bits_segundos_leitor_2 = 9600,
       bits_dados_leitor_2 = 8, bits_parada_leitor_2 = 1, paridade_leitor_2 = 'NENHUM',
       controle_fluxo_leitor_2 = 'NENHUM', string_inicio_leitor_2 = NULL, string_fim_leitor_2 = E'\r'
 WHERE estacao = 'PONTO-CAL-01';

-- Carcass label: one label per piece (hindquarter, needle-point cut, forequarter) of the badge's
-- carcass, with the badge barcode (badge, slaughter date ddmmyyyy, side).
INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql,
                                  layout_etiqueta, layout_etiqueta_300dpi)
VALUES (1, 'Etiqueta Carcaça - Quartos', 1, 1,
$sql$SELECT lpad(r.sequencia_abate::text, 4, '0') AS sequencia,
       to_char(r.data_abate, 'DD/MM/YYYY') AS data_abate,
       p.origem, p.peca,
       CAST(:BANDA AS varchar) AS banda,
       coalesce(CASE WHEN CAST(:BANDA AS varchar) = 'B' THEN r.procedencia_final_b END,
                r.procedencia_final, '') AS destino,
       coalesce(r.numero_brinco, '') AS brinco,
       substr(r.cracha, 1, 4) || to_char(r.data_abate, 'DDMMYYYY') ||
       CASE WHEN CAST(:BANDA AS varchar) IN ('A', 'B') THEN CAST(:BANDA AS varchar) ELSE '' END AS codigo_barras,
       e.nome_fantasia AS empresa, e.inscricao_sif AS sif
  FROM velta_pec.registro_abate r
  JOIN velta_fis.empresa e ON e.codigo_empresa = r.codigo_empresa
 CROSS JOIN (VALUES (1, 'TRASEIRO'), (2, 'PONTA DE AGULHA'), (3, 'DIANTEIRO')) p(origem, peca)
 WHERE substr(r.cracha, 1, 4) = substr(CAST(:CRACHA AS varchar), 1, 4)
   AND r.data_abate = :DATA_ABATE
   AND r.codigo_empresa = :EMPRESA
 ORDER BY r.id_registro_abate, p.origem$sql$,
$zpl$^XA^CI28^PW812^LL609
^FO20,20^XGR:LOGO.GRF,1,1^FS
^FO220,25^A0N,34,34^FD<<empresa>>^FS
^FO220,65^A0N,26,26^FDS.I.F. <<sif>>^FS
^FO640,20^XGR:SIF.GRF,1,1^FS
^FO20,130^A0N,60,60^FDSEQ <<sequencia>>^FS
^FO430,130^A0N,60,60^FDBANDA <<banda>>^FS
^FO20,210^A0N,44,44^FD<<peca>>^FS
^FO20,270^A0N,28,28^FDABATE: <<data_abate>>^FS
^FO430,270^A0N,28,28^FDDESTINO: <<destino>>^FS
^FO20,310^A0N,24,24^FDBRINCO: <<brinco>>^FS
^FO60,360^BY3^BCN,140,Y,N,N^FD<<codigo_barras>>^FS
^XZ$zpl$,
$zpl$^XA^CI28^PW1218^LL914
^FO30,30^XGR:LOGO.GRF,1,1^FS
^FO330,38^A0N,51,51^FD<<empresa>>^FS
^FO330,98^A0N,39,39^FDS.I.F. <<sif>>^FS
^FO960,30^XGR:SIF.GRF,1,1^FS
^FO30,195^A0N,90,90^FDSEQ <<sequencia>>^FS
^FO645,195^A0N,90,90^FDBANDA <<banda>>^FS
^FO30,315^A0N,66,66^FD<<peca>>^FS
^FO30,405^A0N,42,42^FDABATE: <<data_abate>>^FS
^FO645,405^A0N,42,42^FDDESTINO: <<destino>>^FS
^FO30,465^A0N,36,36^FDBRINCO: <<brinco>>^FS
^FO90,540^BY4^BCN,210,Y,N,N^FD<<codigo_barras>>^FS
^XZ$zpl$);

-- Identification label of the first line checkpoint: sequence, ear tag and a barcode of the
-- record that later stations read instead of a badge.
INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta)
VALUES (2, 'Etiqueta Identificação do Animal', 1, 1,
$sql$SELECT lpad(r.sequencia_abate::text, 4, '0') AS sequencia,
       to_char(r.data_abate, 'DD/MM/YYYY') AS data_abate,
       coalesce(r.numero_brinco, 'SEM BRINCO') AS brinco,
       'R' || lpad(r.id_registro_abate::text, 13, '0') AS codigo_barras,
       e.nome_fantasia AS empresa
  FROM velta_pec.registro_abate r
  JOIN velta_fis.empresa e ON e.codigo_empresa = r.codigo_empresa
 WHERE r.id_registro_abate = :ID_REGISTRO_ABATE
   AND r.data_abate = :DATA_ABATE
   AND r.codigo_empresa = :EMPRESA$sql$,
$zpl$^XA^CI28^PW600^LL400
^FO20,20^A0N,28,28^FD<<empresa>>^FS
^FO20,60^A0N,70,70^FD<<sequencia>>^FS
^FO300,70^A0N,30,30^FD<<data_abate>>^FS
^FO20,150^A0N,30,30^FDBRINCO <<brinco>>^FS
^FO40,200^BY2^BCN,120,Y,N,N^FD<<codigo_barras>>^FS
^XZ$zpl$);

-- The same carcass label for a text printer: one line per register.
INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql)
SELECT 3, 'Etiqueta Carcaça - Texto', 0, 1, sql FROM velta_ven.layout_exp WHERE id_layout_exp = 1;
INSERT INTO velta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem)
VALUES (1, 3, 1), (2, 3, 2), (3, 3, 3), (4, 3, 4);
INSERT INTO velta_ven.layout_exp_campo
    (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, nome)
VALUES (1, 1, 1, 'C', NULL, 12, 'FRIGOSUL', 'Empresa'),
       (2, 1, 2, 'C', NULL, 4, 'SEQ', 'Rótulo sequência'),
       (3, 1, 3, 'V', NULL, 6, 'sequencia', 'Sequência'),
       (4, 2, 1, 'V', NULL, 18, 'peca', 'Peça'),
       (5, 2, 2, 'C', NULL, 6, 'BANDA', 'Rótulo banda'),
       (6, 2, 3, 'V', NULL, 2, 'banda', 'Banda'),
       (7, 3, 1, 'C', NULL, 7, 'ABATE', 'Rótulo data'),
       (8, 3, 2, 'V', NULL, 10, 'data_abate', 'Data de abate'),
       (9, 4, 1, 'C', NULL, 8, 'DESTINO', 'Rótulo destino'),
       (10, 4, 2, 'V', NULL, 6, 'destino', 'Destino');
SELECT setval('velta_ven.sq_layout_exp', 100);
SELECT setval('velta_ven.sq_layout_exp_registro', 100);
SELECT setval('velta_ven.sq_layout_exp_campo', 100);

-- Printer graphics recalled by the labels (^XGR), stored as ZPL download commands.
INSERT INTO velta_pcp.pacote_grf (id_pacote_grf, descricao)
VALUES (1, 'Logotipo Frigosul'), (2, 'Carimbo S.I.F. e habilitações');
INSERT INTO velta_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo)
VALUES (1, 1, 'LOGO.GRF', '~DGR:LOGO.GRF,3200,25,' || repeat('00FF00FF0F0FF0F0FFFFFFFF00000000FF', 94) || 'FFFFFFFFFFFF'),
       (2, 2, 'SIF.GRF', '~DGR:SIF.GRF,1800,15,' || repeat('F00F', 900)),
       (3, 2, 'UE.GRF', '~DGR:UE.GRF,450,15,' || repeat('3C', 450));
SELECT setval('velta_pcp.sq_pacote_grf', 100);
SELECT setval('velta_pcp.sq_arquivos_grf', 100);
INSERT INTO velta_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (1, 1), (1, 2), (2, 1);
