// Entry point of the game. Until the shell lands this shows an empty stage.
int main() { return 0; }
