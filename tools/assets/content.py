"""What the pictures and voices of the pack show and say.

Emoji are given as code point sequences ("1F42E", "1F426+200D+2B1B" for a joined
sequence) of the Noto emoji pictures. Every list here is read by the picture and sound
builders; the sizes live in sizes.py.
"""


# Things to count on the learn screen and to build patterns from (level1_obj_1..20).
# Each picture shows one thing, so that a child counting pictures counts things.
# Picture 9 is the first one a child sees (number 1 at full size): a teddy bear.
OBJECTS = [
    "26BD",   # 1 ball
    "1F697",  # 2 car
    "2B50",   # 3 star
    "1F338",  # 4 blossom
    "1F986",  # 5 duck
    "1F98B",  # 6 butterfly
    "1F41E",  # 7 ladybird
    "1F422",  # 8 turtle
    "1F9F8",  # 9 teddy bear
    "1F41D",  # 10 bee
    "1F680",  # 11 rocket
    "1F381",  # 12 present
    "1FA81",  # 13 kite
    "2602+FE0F",  # 14 umbrella
    "26F5",   # 15 sailing boat
    "1F68C",  # 16 bus
    "1F388",  # 17 balloon
    "2764+FE0F",  # 18 heart
    "1F941",  # 19 drum
    "1F33B",  # 20 sunflower
]

# Fruit and vegetables to count and to put in order by size (level2_obj_1..35).
# Emoji that show several pieces (cherries, berries, olives, beans) are left out.
FRUITS = [
    "1F34E",  # 1 red apple
    "1F34C",  # 2 banana
    "1F353",  # 3 strawberry
    "1F34A",  # 4 tangerine
    "1F350",  # 5 pear
    "1F34B",  # 6 lemon
    "1F349",  # 7 watermelon slice
    "1F34D",  # 8 pineapple
    "1F96D",  # 9 mango
    "1F34F",  # 10 green apple
    "1F351",  # 11 peach
    "1F95D",  # 12 kiwi
    "1F345",  # 13 tomato
    "1F965",  # 14 coconut
    "1F951",  # 15 avocado
    "1F348",  # 16 melon
    "1F347",  # 17 grapes
    "1F955",  # 18 carrot
    "1F33D",  # 19 corn
    "1F346",  # 20 aubergine
    "1F954",  # 21 potato
    "1FAD1",  # 22 bell pepper
    "1F952",  # 23 cucumber
    "1F966",  # 24 broccoli
    "1F96C",  # 25 leafy green
    "1F9C4",  # 26 garlic
    "1F9C5",  # 27 onion
    "1F344",  # 28 mushroom
    "1F344+200D+1F7EB",  # 29 brown mushroom
    "1F95C",  # 30 peanut
    "1F330",  # 31 chestnut
    "1FADA",  # 32 ginger
    "1FADB",  # 33 pea pod
    "1F336+FE0F",  # 34 chilli
    "1F34B+200D+1F7E9",  # 35 lime
]

# One animal per letter A..Z for the memory cards and the tracing pictures. Where no
# emoji shows an animal of that letter, a near one stands in under the right name
# (a lizard for the iguana, a bison for the yak); the narwhal and the queen bee are
# drawn from two emoji each (see pictures.animal_picture).
ANIMALS = [
    ("Ant", "1F41C"),
    ("Bear", "1F43B"),
    ("Cat", "1F431"),
    ("Dog", "1F436"),
    ("Elephant", "1F418"),
    ("Fox", "1F98A"),
    ("Giraffe", "1F992"),
    ("Horse", "1F434"),
    ("Iguana", "1F98E"),
    ("Jellyfish", "1FABC"),
    ("Kangaroo", "1F998"),
    ("Lion", "1F981"),
    ("Monkey", "1F435"),
    ("Narwhal", "narwhal"),
    ("Owl", "1F989"),
    ("Penguin", "1F427"),
    ("Queen bee", "queen_bee"),
    ("Rabbit", "1F430"),
    ("Snail", "1F40C"),
    ("Tiger", "1F42F"),
    ("Unicorn", "1F984"),
    ("Viper", "1F40D"),
    ("Whale", "1F433"),
    ("X-ray fish", "1F420"),
    ("Yak", "1F9AC"),
    ("Zebra", "1F993"),
]

# The two spelling lists, as the game spells them.
WORDS_SHORT = ("Cow Bear Crow Deer Dove Fish Five Four Goat Hen Meat Lion Milk Nine One Owl "
               "Pig Six Ten Two").split()
WORDS_LONG = ("Apple Banana Bread chick Donkey Eight Hippo Horse Juice Monkey Monkey Panda "
              "Parrot Three Potato Puppy Puree Rabbit Raccoon Rhino Toucan Seven Sheep Three "
              "Tiger").split()

# Number words show their numeral and as many dots.
NUMBER_WORDS = {"One": 1, "Two": 2, "Three": 3, "Four": 4, "Five": 5, "Six": 6,
                "Seven": 7, "Eight": 8, "Nine": 9, "Ten": 10}

# The picture of every other spelling word. "toucan" and "puree" are drawn over an
# emoji (no emoji shows them).
WORD_EMOJI = {
    "Cow": "1F42E", "Bear": "1F43B", "Crow": "1F426+200D+2B1B", "Deer": "1F98C",
    "Dove": "1F54A+FE0F", "Fish": "1F41F", "Goat": "1F410", "Hen": "1F414",
    "Meat": "1F356", "Lion": "1F981", "Milk": "1F95B", "Owl": "1F989", "Pig": "1F437",
    "Apple": "1F34E", "Banana": "1F34C", "Bread": "1F35E", "chick": "1F424",
    "Donkey": "1FACF", "Hippo": "1F99B", "Horse": "1F40E", "Juice": "1F9C3",
    "Monkey": "1F412", "Panda": "1F43C", "Parrot": "1F99C", "Potato": "1F954",
    "Puppy": "1F415", "Puree": "puree", "Rabbit": "1F407", "Raccoon": "1F99D",
    "Rhino": "1F98F", "Toucan": "toucan", "Sheep": "1F411", "Tiger": "1F405",
}

# Words written on the menus' tiles.
ACTIVITY_TILES = ["Memory", "Tracing", "Spelling", "Numbers"]  # main_lvl1..4
NUMBER_TILES = [  # Level_img_1..8
    "Learn", "Count", "Add", "Take away", "Compare", "Patterns", "Order", "Trace",
]

# Spoken words: file name -> text. The voice is set in sounds.py.
SPEECH = {
    "Select a level.mp3": "Select a level.",
    "title_level_2.mp3": "Let's count! How many are there?",
    "title_level_3.mp3": "Let's add! Tap the balloon with the answer.",
    "title_level_4.mp3": "Let's take away! Tap the balloon with the answer.",
    "title_level_5.mp3": "Bigger, smaller or the same? Drag the right sign.",
    "title_level_6.mp3": "What is missing? Finish the pattern.",
    "title_level_7.mp3": "Put the numbers in order.",
}
NUMBER_NAMES = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
for _n, _name in enumerate(NUMBER_NAMES, start=1):
    SPEECH["Sound_1_%d.mp3" % _n] = _name

# Read aloud: the phrases a screen says when that setting is on, file name -> text, all under
# voice/. Short and concrete, in words a small child knows; where the listening test's
# recogniser could not make out a wording, a plainer one stands in ("minus" for "take away",
# which it hears as one word).
NUMBER_WORDS_FROM_ZERO = ["zero"] + NUMBER_NAMES
VOICE_SCREENS = {
    "voice/screen_title.mp3": "Hello! Tap the big button to play.",
    "voice/screen_activities.mp3": "Which game shall we play?",
    "voice/screen_spelling_menu.mp3": "Short words or long words? Tap a picture.",
    "voice/screen_spelling.mp3": "Put the letters in the boxes.",
    "voice/screen_memory_menu.mp3": "How many cards? Tap one.",
    "voice/screen_memory.mp3": "Find the pairs!",
    "voice/screen_letters_menu.mp3": "Pick a letter.",
    "voice/screen_letter.mp3": "Trace the letter with your finger.",
}
VOICE_PRAISE = {
    "voice/praise_1.mp3": "Well done!",
    "voice/praise_2.mp3": "Great job!",
    "voice/praise_3.mp3": "Yes, that is right!",
    "voice/praise_4.mp3": "You did it!",
    "voice/praise_5.mp3": "Super!",
}
# A word alone is too short to hear well: each is said in the words of its moment, and the
# shortest ones, which a listener mishears even then, as "the word ...".
_SPELT = dict.fromkeys(WORDS_SHORT + WORDS_LONG)
_AS_A_WORD = {"Fish", "One", "Pig", "chick"}
_SAID = {w: ("the word %s" if w in _AS_A_WORD else "%s") % w.lower() for w in _SPELT}
VOICE_WORDS = {"voice/word_%s.mp3" % w: "Let's spell %s!" % _SAID[w] for w in _SPELT}
VOICE_WORDS.update({"voice/spelled_%s.mp3" % w: "You spelled %s!" % _SAID[w] for w in _SPELT})
# A letter by its name; "A" alone is read as the word "a", which is not the letter's name.
LETTER_NAMES = ["Ay"] + [chr(66 + i) for i in range(25)]
VOICE_LETTERS = {"voice/letter_%s.mp3" % chr(65 + i): "The letter %s." % LETTER_NAMES[i] for i in range(26)}
VOICE_LETTERS.update({"voice/letter_word_%s.mp3" % chr(65 + i): "%s... %s." % (LETTER_NAMES[i], animal.lower())
                      for i, (animal, _) in enumerate(ANIMALS)})
VOICE_LETTERS.update({"voice/animal_%d.mp3" % (i + 1): "%s." % animal for i, (animal, _) in enumerate(ANIMALS)})
VOICE_NUMBERS = {"voice/add_%d_%d.mp3" % (a, b): "%s and %s." % (NUMBER_WORDS_FROM_ZERO[a], NUMBER_WORDS_FROM_ZERO[b])
                 for a in range(10) for b in range(10)}
VOICE_NUMBERS.update({"voice/take_%d_%d.mp3" % (a, b): "%s minus %s." % (
    NUMBER_WORDS_FROM_ZERO[a], NUMBER_WORDS_FROM_ZERO[b]) for a in range(10) for b in range(a + 1)})
# The listening test reports each group on its own.
VOICE_GROUPS = {"screens": VOICE_SCREENS, "words": VOICE_WORDS, "letters": VOICE_LETTERS,
                "numbers": VOICE_NUMBERS, "praise": VOICE_PRAISE}
for _group in VOICE_GROUPS.values():
    SPEECH.update(_group)
