// Returns a constant zero; it reads and changes no state.
int ghSupportPlaceholder() { return 0; }
