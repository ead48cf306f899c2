-- Later demo files give their slaughter records fixed ids (7080000 and up, 11100000 and up,
-- 18000000 and up). The stations take new ids from the record sequence, and their lists show the
-- newest record first by id: the sequence is moved above every fixed id, so that what a station
-- records during the demo is newer than the demo's own records (and never meets one of their ids).
SELECT setval('velta_pec.sq_registro_abate', 19000000);
