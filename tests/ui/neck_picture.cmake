# tests of the neck picture decoder
