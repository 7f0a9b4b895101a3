// Front-end sources arrive with the main window.
