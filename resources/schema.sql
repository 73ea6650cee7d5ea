-- Keys grow with every insert (AUTOINCREMENT never reuses a key), which "SELECT max(id)..."
-- right after an insert relies on. vremy is the time of day as a fraction of a day (REAL),
-- so ORDER BY vremy sorts by time of day; flag is 1 for grams and 0 for portions.
CREATE TABLE tab_prod (
    id_prod INTEGER PRIMARY KEY AUTOINCREMENT,
    naim_prod VARCHAR(150),
    kkal REAL,
    bel REAL,
    zir REAL,
    ugl REAL,
    id_grup INTEGER
);
CREATE TABLE tab_grup (
    id_grup INTEGER PRIMARY KEY AUTOINCREMENT,
    naim_grup VARCHAR(255),
    num_tv INTEGER,
    id_parent INTEGER
);
CREATE TABLE tab_mera (
    id_mif INTEGER PRIMARY KEY AUTOINCREMENT,
    id_prod INTEGER,
    naim_mera VARCHAR(255),
    g_mera INTEGER,
    kkal_mera REAL
);
CREATE TABLE tab_nazv_rac (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    naim_rac VARCHAR(150)
);
CREATE TABLE tab_racion (
    id_mif INTEGER PRIMARY KEY AUTOINCREMENT,
    id_rac INTEGER,
    vremy REAL,
    id_prod INTEGER,
    flag INTEGER,
    g INTEGER,
    id_porc INTEGER,
    kol_porc REAL,
    kkal REAL,
    bel REAL,
    zir REAL,
    ugl REAL
);
CREATE INDEX ix_prod_grup ON tab_prod (id_grup, naim_prod);
CREATE INDEX ix_grup_parent ON tab_grup (id_parent, num_tv);
CREATE INDEX ix_mera_prod ON tab_mera (id_prod);
CREATE INDEX ix_racion_rac ON tab_racion (id_rac, vremy);
-- The diary (layout version 1): a row per day with its weight and note, keyed by the date as
-- yyyy-MM-dd, and the day's entries with the columns of tab_racion plus the product's and the
-- measure's names as they were when the day was recorded. Entries are read in the order of
-- id_zap, which is the ration's order when the day was written.
CREATE TABLE tab_den (
    den TEXT PRIMARY KEY,
    ves REAL,
    zametka VARCHAR(255)
);
CREATE TABLE tab_den_racion (
    id_zap INTEGER PRIMARY KEY AUTOINCREMENT,
    den TEXT NOT NULL,
    vremy REAL,
    id_prod INTEGER,
    flag INTEGER,
    g INTEGER,
    id_porc INTEGER,
    kol_porc REAL,
    kkal REAL,
    bel REAL,
    zir REAL,
    ugl REAL,
    naim_prod VARCHAR(150),
    naim_mera VARCHAR(255)
);
CREATE INDEX ix_den_racion ON tab_den_racion (den, id_zap);
-- The layout's version (src/data/Schema.h); a program opening an older file adds what it lacks.
PRAGMA user_version = 1;
