"""Pixel sizes of every picture of the pack: the one table the builders draw to and the
layout check measures touch areas by.

A sprite's touch area is its image's size at the positions the screens use (the design
grid is 1024 x 768 and all scale factors are 1), so these sizes decide which touch areas
meet. layout_check.py plays the built game on the pack and proves, for each place where
two areas must stay apart, that they do; the reasons are noted there. Keys are file names
or printf patterns ("%d" a number, "%s" a spelling word).
"""

import re

SCREEN = (1024, 768)

SIZES = {
    # Full-screen pictures.
    "Main_ms_bg.png": SCREEN,
    "Main_lvlbg.png": SCREEN,
    "bg_main_ipad.png": SCREEN,
    "bg_ipad.png": SCREEN,
    "Common_BG.png": SCREEN,
    "lvl_BGMindGame.png": SCREEN,
    "play_bg.png": SCREEN,
    "lvl_bgTrace.png": SCREEN,
    "PA_abc_%d.jpg": SCREEN,

    # Title screen and activity menu.
    "Main_ms_Play.png": (200, 200),
    "MS_MoreGames.png": (110, 90),
    "main_lvl%d.png": (340, 260),
    "Setting_%d.png": (76, 76),
    # The grown-up's gate over the title screen: the shade over the window, the panel, the keys
    # 0..9 in two rows of five with room between them.
    "gate_shade.png": SCREEN,
    "gate_panel.png": (580, 440),
    "gate_key_%d.png": (80, 80),
    # The grown-ups' corner behind the gate: a board over nearly the whole window, a switch per
    # setting, the four volume steps beside a switch (a step each 78 units, 2 apart) and the
    # two buttons at its foot, wide enough for their words at the corner's reading size.
    "corner_panel.png": (960, 728),
    "corner_switch_on.png": (130, 72),
    "corner_switch_off.png": (130, 72),
    "corner_step_on_%d.png": (76, 76),
    "corner_step_off_%d.png": (76, 76),
    "corner_button.png": (380, 100),
    # The children: a picture each (also the title's choice between them), the report's bars
    # (a square the game stretches), the star by the memory board chosen last, the smaller
    # buttons of a child's row and the box a name is typed in.
    "corner_child_%d.png": (120, 120),
    "corner_bar_%s.png": (16, 16),
    "corner_star.png": (64, 64),
    "corner_small_button.png": (230, 76),
    "corner_field.png": (380, 76),

    # Number menu.
    "Level_img_%d.png": (340, 140),
    "btn_next.png": (80, 80),
    "btn_prev.png": (80, 80),

    # Number exercises.
    "Btn_back.png": (80, 80),
    "Btn_speaker.png": (88, 88),  # read aloud's "say it again": at least 80 x 80 to hit
    "level_title_board.png": (700, 120),
    "level1_title.png": (520, 90),
    "level2_title.png": (520, 90),
    "level6_title.png": (520, 90),
    "level7_title.png": (520, 90),
    "level1_board.png": (760, 400),
    "level1_%d.png": (200, 260),
    "level1_obj_%d.png": (220, 220),
    "level2_board.png": (760, 320),
    "level2_num_btn.png": (150, 120),
    "level2_%d.png": (80, 100),
    "level2_obj_%d.png": (128, 128),
    "level3_%d.png": (84, 104),
    "addition_main_%d.png": (84, 104),
    "minus.png": (84, 104),
    "balloon-%d.png": (130, 170),
    "level5_%d.png": (170, 230),
    "level8_sign_bg.png": (170, 170),
    "round.png": (150, 150),
    "sign_%d.png": (110, 110),
    "traccing_%d.png": (720, 620),
    "dummy_play.png": (520, 340),

    # Spelling word menu. The animals' sizes place them on the grass: each figure's
    # eye overlay and ear or lip overlay sit at fixed points of its picture.
    "leve_pannel.png": (500, 150),
    "level_%d.png": (460, 130),
    "ms_animal_1.png": (130, 130),
    "ms_animal_2.png": (230, 330),
    "ms_animal_3.png": (300, 310),
    "ms_animal_4.png": (320, 330),
    "ms_animal_5.png": (180, 295),
    "ms_animal_6.png": (160, 240),
    "img_eyeBlink_3.png": (144, 44),
    "img_eyeBlink_4.png": (40, 34),
    "img_eyeBlink_5.png": (80, 36),
    "img_eyeBlink_6.png": (22, 22),
    "Cow-ear-%d.png": (70, 70),
    "Pig-lip-%d.png": (170, 90),

    # Spelling play area.
    "%s.png": (280, 280),
    "PlayArea_AlphabetBox.png": (120, 110),
    "ply_Learn.png": (280, 70),
    "PrevBtn.png": (70, 50),
    "NextBtn.png": (70, 50),

    # The particles' textures, drawn at each particle's size: large enough for the biggest
    # stars on a window twice the design grid.
    "particle_star.png": (128, 128),
    "particle_twinkle.png": (128, 128),

    # Memory pairs.
    "play_target_%d.png": (400, 100),
    "img_front.png": (128, 168),
    "img_abc_back_%d.png": (128, 168),
    "img_animal_back_%d.png": (128, 168),

    # Letter menu and tracing play area.
    "lvl_btn_next.png": (96, 96),
    "lvl_btn_Previous.png": (96, 96),
    "main_play_dummy.png": (330, 370),
    "small_Dummy_1.png": (220, 200),
    "Dummy_line.png": (240, 40),
    "hideBottomWord.png": (600, 70),
    "plarea_Back.png": (80, 60),
}


def _pattern(key):
    parts = re.split(r"(%d|%s)", key)
    rx = "".join({"%d": r"\d+", "%s": r"[A-Za-z]+"}.get(p, re.escape(p)) for p in parts)
    return re.compile(rx + r"\Z")


_PATTERNS = [(k, _pattern(k)) for k in SIZES if "%" in k]


def key_of(name):
    """The table key that gives the size of a file name."""
    if name in SIZES:
        return name
    # "%s.png" (any word) matches almost anything, so it is tried last.
    hits = [k for k, rx in _PATTERNS if rx.match(name)]
    hits.sort(key=lambda k: k == "%s.png")
    if not hits:
        raise KeyError("%s has no size in sizes.py: give it a row of SIZES" % name)
    return hits[0]


def size(name):
    return SIZES[key_of(name)]
